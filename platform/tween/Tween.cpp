/*
 * Implements the handle side of tweens and the making of them. A handle holds only a weak pointer
 * to the core, so each setting locks it first and does nothing once the core has gone. The
 * service's shared pointer is what keeps a tween running after its handle is dropped.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "platform/tween/TweenFactory.h"
#include "platform/tween/TweenService.h"

namespace Platform {

Tween& Tween::SetEase(Ease ease) {
    if (auto core = core_.lock()) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = core_.lock())
        core->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto core = core_.lock()) core->realTime = realTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto core = core_.lock()) core->onComplete = std::move(call);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto core = core_.lock()) core->Kill(complete);
}

bool Tween::IsActive() const {
    auto core = core_.lock();
    // The owner is tested as well because a core whose owner has gone is marked finished only at
    // its next step.
    return core && !core->finished && core->owner;
}

int Tween::KillAll(Engine::SceneObject& target, bool complete) {
    // Looks the service up without creating it; with none there are no tweens to kill.
    auto* service = target.GetRuntime().FindService<TweenService>();
    return service ? service->KillAll(target, complete) : 0;
}

Tween TweenFactory::Make(Engine::SceneObject& owner, float duration, std::function<bool()> begin,
                         std::function<bool(float)> apply) {
    auto core = std::make_shared<TweenCore>();
    core->owner = &owner;
    // A zero duration jumps to the end value at the first step after the delay.
    core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    core->begin = std::move(begin);
    core->apply = std::move(apply);
    // Without this the core would expire on return and the handle would be empty.
    owner.GetRuntime().Service<TweenService>().Add(core);
    return Tween(core);
}

bool TweenFactory::CheckFinite(float value, std::string_view kind,
                               const Engine::SceneObject& owner) {
    if (std::isfinite(value)) return true;
    Engine::Log::Warning(std::string(kind) + " tween of \"" + owner.Name() +
                         "\" was given a value that is not a number; no tween is made");
    return false;
}

bool TweenFactory::CheckFinite(const Engine::Vector3& value, std::string_view kind,
                               const Engine::SceneObject& owner) {
    const bool finite = std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
    // Any bad component is passed on as NAN, so the overload for floats logs the warning.
    return CheckFinite(finite ? 0.0f : NAN, kind, owner);
}

}  // namespace Platform
