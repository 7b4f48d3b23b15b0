#pragma once
// Puts the gameplay audio manager into a scene being built: an object "AudioManager" whose
// MyAudioManager holds the cue table (kSoundCueTablePath), every cue routed through `group`
// (the game mixer's sound-effects group; none plays at the cues' own volumes).
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"

namespace Content {

Engine::SceneObject* BuildAudioManager(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                       std::shared_ptr<Engine::AudioMixerGroup> group);

}  // namespace Content
