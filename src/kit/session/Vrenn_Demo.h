#pragma once
// Button handlers of a test scene that drive the game manager's API by hand.
#include <cstdint>

#include "engine/core/Component.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_Demo : public Engine::Component {
  public:
    void ObjectiveComplete();
    void GameLoose(int32_t index);
    // The level controller's TaskComplete.
    void TaskComplete();
    void DayComplete();
    void PauseTimer();
    void ResumeTimer();
    // The level controller's SwitchPlayer(index, true).
    void SwitchPlayer(int32_t index);
    // Opens the virtual store without stopping time.
    void OpenStore();
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
