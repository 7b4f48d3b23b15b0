#include "engine/animation/AnimationService.h"

#include "engine/animation/AnimatedComponent.h"

namespace Engine {

void AnimatedComponent::Wake() {
    GetRuntime().Service<AnimationService>().Add(*this);
}

AnimationService::AnimationService(Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHook(FramePhase::Animation, kEngineService, [this] { StepAll(); });
}

void AnimationService::Add(AnimatedComponent& component) {
    components_.emplace_back(&component);
    live_.push_back(&component);
}

void AnimationService::StepAll() {
    // Only a destruction somewhere can have left a component here destroyed.
    if (anchorsCleared_ != Object::AnchorsCleared()) {
        anchorsCleared_ = Object::AnchorsCleared();
        std::erase_if(components_, [](const Ref<AnimatedComponent>& ref) { return !ref; });
        live_.clear();
        for (const Ref<AnimatedComponent>& ref : components_)
            live_.push_back(ref.Get());
    }
    const Time& time = runtime_.GetTime();
    // Components that wake during this phase (built by an event handler) start next frame.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        // A handler may destroy components on the way: from then on each is asked of its Ref.
        AnimatedComponent* component =
            anchorsCleared_ == Object::AnchorsCleared() ? live_[i] : components_[i].Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        const bool real = component->updateMode == AnimatorUpdateMode::UnscaledTime;
        component->Animate(real ? time.realDeltaTime : time.deltaTime);
    }
}

}  // namespace Engine
