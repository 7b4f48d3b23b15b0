#include "src/game/gameplay/TimeManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"

Engine::Ref<TimeManager> TimeManager::instance;

namespace {

// The physics step at a time scale of 1 that the slowed step is a fraction of.
constexpr float kPhysicsStepAtFullSpeed = 0.02f;
// Below this the step would stall the physics in too many tiny steps.
constexpr float kSmallestPhysicsStep = 1e-4f;

}  // namespace

void TimeManager::Wake() {
    instance = this;
}

void TimeManager::DoSlowMotion() {
    Engine::Time& time = GetRuntime().GetTime();
    if (!normalStep_) normalStep_ = time.fixedDeltaTime;
    time.timeScale = slowdownFactor;
    ScalePhysicsStep(time.timeScale);
}

void TimeManager::Update() {
    Engine::Time& time = GetRuntime().GetTime();
    if (slowdownLength > 0) {
        time.timeScale += time.realDeltaTime / slowdownLength;
    } else {
        // No recovery time: straight back to full speed.
        time.timeScale = 1;
    }
    time.timeScale = std::clamp(time.timeScale, 0.0f, 1.0f);
    if (!normalStep_) return;
    if (time.timeScale < 1) {
        ScalePhysicsStep(time.timeScale);
    } else {
        time.fixedDeltaTime = *normalStep_;
        normalStep_.reset();
    }
}

void TimeManager::ScalePhysicsStep(float timeScale) {
    GetRuntime().GetTime().fixedDeltaTime =
        std::max(timeScale * kPhysicsStepAtFullSpeed, kSmallestPhysicsStep);
}
