#pragma once
// Moving on foot: the default behaviour of the movement controller. The hero walks where the
// stick points relative to the camera (faster while the sprint button is held), turns to face
// where it goes, falls under gravity, stands on whatever its character mover stands on, and
// jumps when the jump button goes down while it stands.
//
// Animator parameters it sets when the hero's animator has them: float "Speed" (metres per
// second on the ground), bool "Grounded".
#include "engine/math/Vector3.h"
#include "platform/movement/MovementBehaviour.h"

namespace Platform::Movement {

class MoveBehaviour : public MovementBehaviour {
  public:
    float jumpHeight = 1.5f;
    // Metres per second squared, downwards.
    float gravity = 20;

    bool IsGrounded() const { return grounded_; }

    void Start() override;
    void Drive(float deltaTime) override;
    // One frame on foot at `groundVelocity` (metres per second, horizontal), with gravity and
    // jumping: what Drive does with the stick, and what aiming does at its own pace.
    void Step(const Engine::Vector3& groundVelocity, float deltaTime);
    // One frame with no input: it falls and lands, and never jumps (see
    // MovementController::KeepFalling).
    void Fall(float deltaTime);

  private:
    void Advance(const Engine::Vector3& groundVelocity, float deltaTime, bool jump);

    float verticalSpeed_ = 0;
    bool grounded_ = false;
};

}  // namespace Platform::Movement
