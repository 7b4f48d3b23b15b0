/*
 * Hooks one pass into the frame's update phase: it walks the registered controllers and gives a
 * falling step to those that are disabled while their scene object is active. Entries are
 * references looked up anew on each pass, and one that yields null is skipped.
 */
#include "platform/movement/MovementControllers.h"

#include "engine/core/RefList.h"
#include "platform/movement/MovementController.h"

namespace Platform::Movement {

MovementControllers::MovementControllers(Engine::Runtime& runtime) : runtime_(runtime) {
    // The hook holds a bare this, so the service must outlive the hook's last call.
    runtime.AddPhaseHook(Engine::FramePhase::Update, [this] { KeepSwitchedOffHeroesFalling(); });
}

void MovementControllers::Add(MovementController& controller) {
    Engine::AddOnce(controllers_, controller);
}

void MovementControllers::Remove(MovementController& controller) {
    Engine::RemoveAndPrune(controllers_, controller);
}

void MovementControllers::KeepSwitchedOffHeroesFalling() {
    const float dt = runtime_.GetTime().deltaTime;
    for (const auto& ref : controllers_) {
        MovementController* controller = ref.Get();
        // A hero that is not in the scene (deactivated) does not fall either.
        if (controller && !controller->Enabled() &&
            controller->GetSceneObject().ActiveInHierarchy())
            controller->KeepFalling(dt);
    }
}

}  // namespace Platform::Movement
