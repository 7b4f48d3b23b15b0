#pragma once
// Steps every tween once per frame in the tweens phase (after late update, before the
// interface), in the order they were made. Made on first use by the first tween.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/TweenCore.h"

namespace Platform {

class TweenService : public Engine::RuntimeService {
  public:
    explicit TweenService(Engine::Runtime& runtime);

    void Add(std::shared_ptr<TweenCore> tween);
    // Kills every live tween owned by `owner`; returns how many.
    int KillAll(const Engine::SceneObject& owner, bool complete);
    // Tweens held: neither completed nor killed. Those of a destroyed object are let go at the
    // next step.
    size_t ActiveCount() const;

    // The source of the shakes' random paths: the runtime's generator for tweens, so the
    // runtime's seed repeats them.
    std::mt19937& Random();
    // Restarts the tweens' sequence from `seed` (tests).
    void SetRandomSeed(uint32_t seed) { Random().seed(seed); }

  private:
    void StepAll();

    Engine::Runtime& runtime_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

inline const bool kTweenServiceRegistered =
    RegisterPlatformService<TweenService>(PlatformService::Tweens);

}  // namespace Platform
