/*
 * Registers a look-at callback that reads lookObj and layerIndex afresh on each pass, so a driver
 * only has to set those fields.
 */
#include "src/game/enemies/IKHeadController.h"

#include "engine/core/SceneObject.h"

Engine::Ref<IKHeadController> IKHeadController::instance;

void IKHeadController::Wake() {
    instance = this;
}

void IKHeadController::Start() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) return;
    animator->AddIKHandler(this, [this](Engine::Animator& pass) {
        pass.SetLookAtWeight(static_cast<float>(layerIndex));
        pass.SetLookAtPosition(lookObj);
    });
}
