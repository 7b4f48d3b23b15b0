#include "content/kit/FaderLook.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/interface/InterfaceGroup.h"

namespace Content {
namespace {

// The opacity a state shows, starting from the current one: a fade-out restarted midway
// darkens on from where it was rather than flashing clear.
float OpacityIn(const Engine::Animator::StateInfo& state, float current) {
    const float played = std::clamp(static_cast<float>(state.normalizedTime), 0.0f, 1.0f);
    if (state.name == "FadeOut") return std::max(current, played);
    if (state.name == "Covered") return 1.0f;
    if (state.name == "FadeIn") return std::min(current, 1.0f - played);
    return 0.0f;
}

}  // namespace

void FaderLook::LateUpdate() {
    auto* animator = GetComponent<Engine::Animator>();
    auto* group = GetComponent<Engine::InterfaceGroup>();
    if (!animator || !group) return;
    const float opacity = OpacityIn(animator->GetCurrentStateInfo(0), group->Opacity());
    group->SetOpacity(opacity);
    group->SetCatchesTouches(opacity > 0);
}

}  // namespace Content
