/*
 * Jitters an object's local position while the class-wide shake time runs. OnEnable stores the
 * rest position and Update adds each offset to that, not to the last jittered place, so the shake
 * cannot drift. Wake must fill camTransform first.
 */
#include "src/game/combat/CameraShake.h"

#include <random>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

float CameraShake::shakeDuration = 0;
float CameraShake::shakeAmount = 0.7f;

void CameraShake::Wake() {
    if (!camTransform) camTransform = &GetSceneObject();
}

void CameraShake::OnEnable() {
    if (camTransform) originalPos_ = camTransform->transform.LocalPosition();
}

void CameraShake::Update() {
    Engine::SceneObject* target = camTransform.Get();
    if (!target) return;
    const float step = GetRuntime().GetTime().deltaTime * decreaseFactor;
    if (shakeDuration > 0) {
        std::mt19937& random =
            GetRuntime().Service<Engine::RandomSource>().Generator("camera shake");
        std::uniform_real_distribution<float> unit(-1, 1);
        Engine::Vector3 offset;
        // Draws again until the point lies inside the unit sphere, which spreads offsets evenly in
        // every direction: (1, 1, 0) has squared length 2 and is rejected.
        do {
            offset = {unit(random), unit(random), unit(random)};
        } while (offset.SqrMagnitude() > 1);
        target->transform.SetLocalPosition(originalPos_ + offset * shakeAmount);
        shakeDuration -= step;
    }
    // The reach also ends the shake: at 0 it clears the remaining time.
    if (shakeAmount > 0) {
        shakeAmount -= step;
    } else {
        shakeDuration = 0;
        shakeAmount = 0;
        target->transform.SetLocalPosition(originalPos_);
    }
}
