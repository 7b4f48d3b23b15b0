/*
 * Each frame the squared distance to the target picks one of three states; only running changes
 * the position. The punch goes to a static callback shared by all instances, hence its target
 * argument.
 */
#include "src/game/enemies/AICharacterController.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"

std::function<void(Engine::SceneObject&)> AICharacterController::TargetFlinch;

void AICharacterController::Start() {
    animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    damageController = GetComponent<DamageController>();
}

void AICharacterController::Update() {
    if (!isIntract || !target) return;
    if (damageController && damageController->IsDead) return;
    Engine::Transform& own = GetTransform();
    const Engine::Vector3 toTarget = target->transform.Position() - own.Position();
    const float dt = GetRuntime().GetTime().deltaTime;
    // A zero offset gives no direction to look along, so the rotation is then left alone.
    if (toTarget.SqrMagnitude() > 0)
        own.SetRotation(Engine::Quaternion::Slerp(
            own.Rotation(), Engine::Quaternion::LookRotation(toTarget), dt * rotationSpeed));
    const float squared = toTarget.SqrMagnitude();
    // At 3 units the square is 9, so it runs; at 1.4 it is 1.96, so it fights.
    if (squared <= kFightDistanceSquared) {
        RequestState(AnimStates::Fight);
    } else if (squared < kChaseDistanceSquared) {
        RequestState(AnimStates::Running);
        own.SetPosition(Engine::Vector3::MoveTowards(own.Position(), target->transform.Position(),
                                                     forwardSpeed * dt));
    } else {
        RequestState(AnimStates::Idle);
    }
}

void AICharacterController::CallingOnAnimations() {
    if (target && TargetFlinch) TargetFlinch(*target);
}

void AICharacterController::RequestState(AnimStates state) {
    // Without this the trigger would be set again every frame; a first request for Idle therefore
    // fires nothing.
    if (state == currentAnimState) return;
    currentAnimState = state;
    if (animator) animator->SetTrigger(ZelvoInteractive::Shared::NameOf(state));
}
