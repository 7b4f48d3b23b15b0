#pragma once
// Base of the behaviours of the hero's third-person movement controller: moving on foot,
// flying and aiming here, and the game's own powers and combat, which derive from it too.
//
// A behaviour registers with the controller of its hero when it starts (Register), and the
// controller then knows it by type. One behaviour at a time drives the hero: the most recent
// override that is enabled (flying, aiming), else the default one (moving on foot). The
// controller calls the driving behaviour's Drive every frame while the controller itself is
// enabled; switching a behaviour off (its enabled switch) takes it out of driving at once.
// Behaviours that do not move the hero (the powers) simply never drive.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Platform::Movement {

class MovementController;

class MovementBehaviour : public Engine::Component {
  public:
    // The controller this behaviour registered with; null before it did, or once it is gone.
    MovementController* Controller() const { return controller_.Get(); }

    // Moves the hero for this frame. `deltaTime` is the frame's game time.
    virtual void Drive(float /*deltaTime*/) {}

  protected:
    // Registers with the controller on this object or the nearest one above it; false (with
    // a warning) when there is none.
    bool Register();

  private:
    friend class MovementController;
    Engine::Ref<MovementController> controller_;
};

}  // namespace Platform::Movement
