#pragma once
// Flying: a click on the fly button takes off (the behaviour overrides moving on foot) and a
// second one lands (hands back). In the air the hero flies where the camera looks, forward and
// back with the stick's vertical axis and sideways with its horizontal one, faster while the
// sprint button is held, with no gravity.
//
// Animator parameter it sets when the hero's animator has it: bool "Fly".
#include <string>

#include "platform/movement/MovementBehaviour.h"

namespace Platform::Movement {

class FlyBehaviour : public MovementBehaviour {
  public:
    std::string flyButton = "Fly";
    float flySpeed = 10;
    float flySprintSpeed = 25;

    bool IsFlying() const { return flying_; }
    void SetFlying(bool flying);

    void Start() override;
    void Update() override;
    void Drive(float deltaTime) override;

  private:
    bool flying_ = false;
};

}  // namespace Platform::Movement
