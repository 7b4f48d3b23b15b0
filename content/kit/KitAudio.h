#pragma once
// The kit's audio controller as the splash scene carries it: the music and one-shot sources,
// the sound mixer and the synthesised clips.
#include "engine/core/Runtime.h"

namespace ZelvoInteractive::Ostrel::Controllers {
class Vrenn_SFXController;
}

namespace Content {

// The mixer resource the controller and the settings screen share: groups "Music" and "SFX"
// below "Master", exposed as "MusicVolume" and "SFXVolume" (decibels).
inline constexpr const char* kSoundMixerPath = "ZelvoInteractive/Ostrel/SoundMixer";

// An object "SFXController" with the controller, its two sources as children and every clip.
ZelvoInteractive::Ostrel::Controllers::Vrenn_SFXController* BuildSFXController(
    Engine::Runtime& runtime);

}  // namespace Content
