#pragma once
// The level controller's part of the game's "dump state" automation command, for black-box
// checks of a level from outside.
#include <nlohmann/json.hpp>

namespace ZelvoInteractive::Ostrel::Controllers {

// The bound level controller's run-time state, by field name: the session's mode
// ("CurrentGameMode"), "currentLevel", "currentSandboxLevel", "CompletedObjectives" (the index
// of the objective being played), "TotalObjectives", "LevelTime" (seconds left), "currentTime"
// (the timer's text), "panels" (the names of the gameplay interface's panels that are visible,
// in the interface's order) and "StartLoadNextScene". Null when no controller is bound.
nlohmann::ordered_json DumpLevelState();

}  // namespace ZelvoInteractive::Ostrel::Controllers
