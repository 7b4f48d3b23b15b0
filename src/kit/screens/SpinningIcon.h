#pragma once
// Turns its object steadily about the screen's axis: the loading screen's icon, which says
// "still working" while a scene loads. It turns in real time, so a screen shown while the game
// is paused (time scale 0 or 0.01) still spins.
#include "engine/core/Component.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class SpinningIcon : public Engine::Component {
  public:
    // Degrees per second of real time; negative turns clockwise, as loading icons do.
    float DegreesPerSecond = -270.0f;

    void Update() override;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
