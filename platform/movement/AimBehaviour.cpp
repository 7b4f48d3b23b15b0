/*
 * Turns the held state of the aim button into an override on the movement controller, and moves
 * the hero while that override drives. Update and OnDisable both go through SetAiming, which
 * changes flag, crosshair and override together.
 */
#include "platform/movement/AimBehaviour.h"

#include "engine/core/Runtime.h"
#include "platform/movement/FlyBehaviour.h"
#include "platform/movement/MoveBehaviour.h"
#include "platform/movement/MovementController.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Movement {

void AimBehaviour::Start() {
    Register();
    if (crosshair) crosshair->SetActive(false);
}

void AimBehaviour::Update() {
    if (!Controller()) return;
    auto& controls = GetRuntime().Service<Touch::TouchControls>();
    const bool held = controls.GetAction(aimButton, Touch::ActionEvent::Held);
    // Acts on changes only: overriding again each frame would keep moving this behaviour back to
    // the top of the overrides.
    if (held != aim) SetAiming(held);
}

void AimBehaviour::OnDisable() {
    if (aim) SetAiming(false);
}

void AimBehaviour::SetAiming(bool aiming) {
    aim = aiming;
    if (crosshair) crosshair->SetActive(aiming);
    MovementController* controller = Controller();
    // Flag and crosshair are set before this check, so they clear even once the controller is
    // gone.
    if (!controller) return;
    if (aiming) {
        controller->OverrideWithBehaviour(*this);
    } else {
        controller->RevokeOverridingBehaviour(*this);
    }
}

void AimBehaviour::Drive(float deltaTime) {
    MovementController& controller = *Controller();
    const Engine::Vector3 step = controller.StickDirection() * aimSpeed;
    const FlyBehaviour* fly = controller.GetBehaviour<FlyBehaviour>();
    MoveBehaviour* onFoot = controller.GetBehaviour<MoveBehaviour>();
    // Step takes a velocity and adds gravity and jumping; Move takes a displacement, so speed 2
    // for 0.02 seconds becomes 0.04.
    if (onFoot && !(fly && fly->IsFlying())) {
        onFoot->Step(step, deltaTime);
    } else {
        controller.Move(step * deltaTime);
    }
    controller.TurnTowards(controller.CameraForward(), deltaTime);
}

}  // namespace Platform::Movement
