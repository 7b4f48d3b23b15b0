#include "platform/tween/TweenService.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Platform {

TweenService::TweenService(Engine::Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHook(Engine::FramePhase::Tweens, [this] { StepAll(); });
}

std::mt19937& TweenService::Random() {
    return runtime_.Service<Engine::RandomSource>().Generator("tweens");
}

void TweenService::Add(std::shared_ptr<TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

int TweenService::KillAll(const Engine::SceneObject& owner, bool complete) {
    // A copy: completing may start new tweens, which this call leaves alone.
    std::vector<std::shared_ptr<TweenCore>> owned;
    for (const auto& tween : tweens_) {
        if (!tween->finished && tween->owner == &owner) owned.push_back(tween);
    }
    for (const auto& tween : owned)
        tween->Kill(complete);
    return static_cast<int>(owned.size());
}

size_t TweenService::ActiveCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(),
                         [](const auto& tween) { return !tween->finished; });
}

void TweenService::StepAll() {
    const Engine::Time& time = runtime_.GetTime();
    // Tweens started by a completion call begin next frame; index access because they are
    // appended meanwhile.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i];
        tween->Step(tween->realTime ? time.realDeltaTime : time.deltaTime);
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished; });
}

}  // namespace Platform
