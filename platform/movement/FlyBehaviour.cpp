/*
 * Toggles a flying override on the movement controller with each button click and, while it
 * drives, moves the hero along the camera's own axes.
 */
#include "platform/movement/FlyBehaviour.h"

#include "engine/core/Runtime.h"
#include "platform/movement/MovementController.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Movement {

void FlyBehaviour::Start() {
    Register();
}

void FlyBehaviour::SetFlying(bool flying) {
    MovementController* controller = Controller();
    // Leaving before the flag changes keeps a call from marking a flight that no controller
    // carries out.
    if (!controller) return;
    flying_ = flying;
    if (flying) {
        controller->OverrideWithBehaviour(*this);
    } else {
        controller->RevokeOverridingBehaviour(*this);
    }
    controller->SetAnimatorBool("Fly", flying);
}

void FlyBehaviour::Update() {
    auto& controls = GetRuntime().Service<Touch::TouchControls>();
    if (Controller() && controls.GetAction(flyButton, Touch::ActionEvent::Click))
        SetFlying(!flying_);
}

void FlyBehaviour::Drive(float deltaTime) {
    MovementController& controller = *Controller();
    const float speed = controller.IsSprinting() ? flySprintSpeed : flySpeed;
    // Camera pitch is kept, so looking up climbs; TurnTowards flattens it for the heading. Stick
    // vertical 1 at speed 10 for 0.02 seconds asks for 0.2.
    const Engine::Vector3 direction = controller.CameraForward() * controller.GetV() +
                                      controller.CameraRight() * controller.GetH();
    controller.Move(direction * speed * deltaTime);
    controller.TurnTowards(direction, deltaTime);
}

}  // namespace Platform::Movement
