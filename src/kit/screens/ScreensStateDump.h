#pragma once
// The screens' parts of the game's "dump state" automation command.
#include <nlohmann/json.hpp>

namespace ZelvoInteractive::Ostrel::Controllers {

// The audio controller: "musicLoop" (the playing loop's SoundType name, null when none plays),
// "paused", "musicSourceVolume", the mixer's "MusicVolume" and "SFXVolume" and "fade" ({"kind":
// "In"/"Out", "fraction"} or null); null when there is no controller.
nlohmann::ordered_json DumpAudioState();

// The settings screen: "open", the "MusicSlider", "SFXSlider" and "SensitivitySlider" values and
// the "GraphicsDropdown" index (null for a control the screen lacks); null when there is no
// screen.
nlohmann::ordered_json DumpSettingsState();

// The project's remote data: the initializer's progress ("projectRecordAttempts",
// "projectRecordFetched", "placementsFetched"; null before it woke) and the values of the
// project settings that the replies override, as they are in force now.
nlohmann::ordered_json DumpProjectDataState();

}  // namespace ZelvoInteractive::Ostrel::Controllers
