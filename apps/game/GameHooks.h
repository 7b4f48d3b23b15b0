#pragma once
// Where the game executable meets the game's subsystems: start-up settings taken from the
// command line, and what the automation harness needs to press, type and report.
#include "apps/game/GameOptions.h"
#include "apps/game/ScriptRunner.h"
#include "engine/io/Application.h"

namespace Engine {
class Runtime;
}

namespace Game {

// The game's name, version and build number, from the build.
Engine::ProductInfo GameProduct();
// Applies the options that subsystems read before content loads: the product, the back ends
// of headless runs (videos run their clock only, web addresses are logged, not opened) and
// the product server's address.
void ConfigureGame(Engine::Runtime& runtime, const GameOptions& options);
HarnessHooks MakeHarnessHooks();

}  // namespace Game
