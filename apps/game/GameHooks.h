#pragma once
// Where the game executable meets the game's subsystems: start-up settings taken from the
// command line, and what the automation harness needs to press, type and report.
#include "apps/game/GameOptions.h"
#include "apps/game/ScriptRunner.h"

namespace Engine {
class Runtime;
}

namespace Game {

// Applies the options that subsystems read (product server address) before content loads.
void ConfigureGame(Engine::Runtime& runtime, const GameOptions& options);
HarnessHooks MakeHarnessHooks();

}  // namespace Game
