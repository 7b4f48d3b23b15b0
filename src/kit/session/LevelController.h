#pragma once
// What the game manager forwards to the gameplay scene's level controller
// (Vrenn_GameController, which derives from this). The game manager binds the controller on the
// scene object tagged "GameController" (GameManager::InitializeGC) and passes each progress
// report on to it.
#include <cstdint>

#include "engine/core/Component.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class LevelController : public Engine::Component {
  public:
    // Counts a completed objective (reason 0) or a loss (its reason index) and decides win,
    // loss or next objective.
    virtual void CheckLevelStatus(int32_t ReasonIndex) = 0;
    // The sandbox day is over.
    virtual void DayComplete() = 0;
    // The current sandbox task is done.
    virtual void TaskComplete() = 0;
    // Switches the controlled hero (PlayerIndex counted from 1).
    virtual void SwitchPlayer(int32_t PlayerIndex, bool DisableCurrentPlayer) = 0;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
