/*
 * Runs one tween from waiting through its single begin to its end, where finished stops any
 * further step or kill.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>

namespace Platform {

void TweenCore::Step(float deltaTime) {
    if (finished) return;
    if (!owner) {
        finished = true;
        return;
    }
    elapsed += std::max(0.0f, deltaTime);
    if (elapsed < delay) return;
    if (!Begin()) return;
    const double played = elapsed - delay;
    // With a delay of 0.1 and a duration of 0.5, 0.35 seconds elapsed give progress 0.5.
    const float progress = duration > 0 ? static_cast<float>(std::min(1.0, played / duration)) : 1;
    if (!apply(Evaluate(ease, progress))) {
        finished = true;
        return;
    }
    if (progress >= 1) Complete();
}

void TweenCore::Kill(bool complete) {
    if (finished) return;
    // Begins first if still waiting, since apply needs the start value.
    if (complete && owner && Begin() && apply(1.0f)) {
        Complete();
        return;
    }
    finished = true;
}

bool TweenCore::Begin() {
    if (started) return true;
    started = true;
    if (!begin()) finished = true;
    return !finished;
}

void TweenCore::Complete() {
    finished = true;
    if (onComplete) {
        // Moved out first: the call may start new tweens or kill this one's owner.
        std::function<void()> call = std::move(onComplete);
        onComplete = nullptr;
        call();
    }
}

}  // namespace Platform
