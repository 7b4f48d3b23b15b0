#include "platform/movement/MoveBehaviour.h"

#include <cmath>

#include "platform/movement/MovementController.h"

namespace Platform::Movement {
namespace {

// While it stands, the hero is pressed down this fast so that it follows the ground down
// slopes and steps instead of taking off from every edge.
constexpr float kGroundPress = 2;

}  // namespace

void MoveBehaviour::Start() {
    if (Register()) Controller()->SetDefaultBehaviour(*this);
}

void MoveBehaviour::Drive(float deltaTime) {
    MovementController& controller = *Controller();
    const float speed = controller.IsSprinting() ? controller.sprintSpeed : controller.walkSpeed;
    const Engine::Vector3 direction = controller.StickDirection();
    Step(direction * speed, deltaTime);
    controller.TurnTowards(direction, deltaTime);
}

void MoveBehaviour::Step(const Engine::Vector3& groundVelocity, float deltaTime) {
    Advance(groundVelocity, deltaTime, Controller()->JumpPressed());
}

void MoveBehaviour::Fall(float deltaTime) {
    Advance({}, deltaTime, false);
}

void MoveBehaviour::Advance(const Engine::Vector3& groundVelocity, float deltaTime, bool jump) {
    MovementController& controller = *Controller();
    // Only a character mover stands on things; a physics body falls under its own gravity.
    const bool falls = controller.GetMover() != nullptr;
    if (falls) {
        if (grounded_ && jump) {
            verticalSpeed_ = std::sqrt(2 * gravity * jumpHeight);
            grounded_ = false;
        }
        verticalSpeed_ = grounded_ ? -kGroundPress : verticalSpeed_ - gravity * deltaTime;
    }
    const Engine::Vector3 wanted =
        (groundVelocity + Engine::Vector3::Up() * (falls ? verticalSpeed_ : 0)) * deltaTime;
    controller.Move(wanted);
    if (falls && deltaTime > 0) {
        const float achieved = controller.Velocity().y * deltaTime;
        // Something stopped the fall: the hero stands. Something stopped the rise: a ceiling.
        grounded_ = wanted.y < 0 && achieved > wanted.y + 1e-4f;
        if (wanted.y > 0 && achieved < wanted.y - 1e-4f) verticalSpeed_ = 0;
    }
    controller.SetAnimatorFloat("Speed", groundVelocity.Magnitude());
    controller.SetAnimatorBool("Grounded", grounded_ || !falls);
}

}  // namespace Platform::Movement
