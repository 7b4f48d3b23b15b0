#pragma once
// Starts what the options ask the game to show itself on: a window with sound, an offscreen
// renderer, or nothing (headless), and the one-off screenshot of --screenshot-at.
#include <iosfwd>

#include "apps/game/GameOptions.h"

namespace Engine {
class Runtime;
}

namespace Game {

// ExitOk when the display is ready (or none was asked for); otherwise the exit code, with one
// line on `errors` saying what is missing.
int StartDisplay(Engine::Runtime& runtime, const GameOptions& options, std::ostream& errors);
// Whether frames are drawn in a window (then the game runs until the window closes).
bool HasWindow(const GameOptions& options);

}  // namespace Game
