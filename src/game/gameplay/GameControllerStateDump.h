#pragma once
// The gameplay controller's part of the game's "dump state" automation command, for black-box
// checks of the hero set-up, the kill counter and the pause menu from outside.
#include <nlohmann/json.hpp>

// The running scene's controller by field name: "IsTutorial", the hero flags "isAerion",
// "isKatanor" and "isFerrano", "name" (the name label's text), "CurrentCountDead",
// "TotalCountDead", "counter" (the counter text, null while the counter panel is hidden),
// "paused" (the pause panel shows), "i", "OneTimeCall" and "timeScale" (the global time scale).
// Null when the scene has no controller.
nlohmann::ordered_json DumpGameControllerState();
