#pragma once
// The game as a program: options in, frames stepped, exit code out. main() is a thin shell
// around RunGame so that tests can run the whole game in-process.
#include <functional>
#include <iosfwd>

#include "apps/game/GameOptions.h"

namespace Engine {
class Runtime;
}

namespace Game {

// `addContent` registers more scenes after the game's own content (tests use it).
int RunGame(const GameOptions& options, std::ostream& out, std::ostream& errors,
            const std::function<void(Engine::Runtime&)>& addContent = {});

}  // namespace Game
