#pragma once
// The state of one tween, shared between the service that steps it and the handles that
// configure it. Internal to the tween facility: content uses Platform::Tween.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/tween/Ease.h"

namespace Platform {

struct TweenCore {
    // The object the tween belongs to: it dies with it and KillAll finds it by it.
    Engine::Ref<Engine::SceneObject> owner;
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool realTime = false;

    // Reads the start values when the delay is over; false when the target has gone.
    std::function<bool()> begin;
    // Puts the target at an eased progress 0..1; false when the target has gone.
    std::function<bool(float)> apply;
    std::function<void()> onComplete;

    double elapsed = 0;
    bool started = false;
    // Completed or killed; the service drops it.
    bool finished = false;

    // Advances by `deltaTime` seconds of its clock; completes (calling onComplete once) when
    // it reaches its end, and dies quietly when its owner or target has gone.
    void Step(float deltaTime);
    // Ends now; with `complete`, first jumps to the end value and calls onComplete.
    void Kill(bool complete);

  private:
    bool Begin();
    void Complete();
};

}  // namespace Platform
