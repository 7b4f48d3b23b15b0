#pragma once
// The game kit's gameplay scene content, for scenes that reuse it under another name.
#include "engine/core/Runtime.h"
#include "src/kit/session/level/Vrenn_GameController.h"

namespace Content::GamePlayKit {

// Builds the whole "GamePlay" scene into the runtime's loading scene and returns its level
// controller, whose authored settings the caller may change before the scene wakes.
ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController* BuildGamePlay(
    Engine::Runtime& runtime);

}  // namespace Content::GamePlayKit
