#pragma once
// Steps every animator and clip player once per frame, in the animation phase (after
// routines and delayed calls, before late update), in the order they woke. Made on first use
// by the first animated component.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AnimatedComponent;

class AnimationService : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Animation;

    explicit AnimationService(Runtime& runtime);

    void Add(AnimatedComponent& component);
    size_t Count() const { return components_.size(); }

  private:
    void StepAll();

    Runtime& runtime_;
    std::vector<Ref<AnimatedComponent>> components_;
    // The same components as plain pointers, good while no anchor has been cleared since they
    // were taken: the frame's walk then skips a trip through each one's anchor.
    std::vector<AnimatedComponent*> live_;
    // Object::AnchorsCleared() when the destroyed components were last dropped.
    uint64_t anchorsCleared_ = 0;
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kAnimationServiceRegistered = RegisterEngineService<AnimationService>();

}  // namespace Engine
