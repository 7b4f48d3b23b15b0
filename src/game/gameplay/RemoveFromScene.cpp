#include "src/game/gameplay/RemoveFromScene.h"

#include "engine/core/Runtime.h"

void RemoveFromScene::SetMaxTime(float mTime, bool manual) {
    maxTime = mTime;
    removeManual = manual;
}

void RemoveFromScene::OnEnable() {
    count = true;
}

void RemoveFromScene::OnDisable() {
    // A copy that goes back to idle starts its next hand-out with a full lifetime.
    count = false;
    timer = 0;
    if (onDisabled) onDisabled();
}

void RemoveFromScene::Update() {
    float lifetime = localOffTimer;
    if (!useLocalTimer) {
        if (!count || removeManual) return;
        lifetime = maxTime;
    }
    // The check comes before the increment, so a lifetime of 0 (or less) deactivates on the
    // first frame the object is active.
    if (lifetime > timer) {
        timer += GetRuntime().GetTime().deltaTime;
        return;
    }
    GetSceneObject().SetActive(false);
}
