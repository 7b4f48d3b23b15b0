#include "engine/core/internal/PhaseHooks.h"

#include <algorithm>

namespace Engine {

void PhaseHooks::Add(FramePhase phase, EngineService service, std::function<void()> hook) {
    Add(phase, static_cast<int>(service), std::move(hook));
}

void PhaseHooks::Add(FramePhase phase, std::function<void()> hook) {
    Add(phase, static_cast<int>(EngineService::Count), std::move(hook));
}

void PhaseHooks::Add(FramePhase phase, int rank, std::function<void()> hook) {
    phases_[static_cast<int>(phase)].added.push_back({rank, std::move(hook)});
}

void PhaseHooks::Run(FramePhase phase) {
    Phase& entry = phases_[static_cast<int>(phase)];
    if (!entry.added.empty()) {
        std::vector<Hook> joining;
        joining.swap(entry.added);
        for (Hook& hook : joining) {
            // After every hook of the same rank: equal ranks keep the order they were added in.
            auto place =
                std::upper_bound(entry.hooks.begin(), entry.hooks.end(), hook.rank,
                                 [](int rank, const Hook& other) { return rank < other.rank; });
            entry.hooks.insert(place, std::move(hook));
        }
    }
    // By index: a hook may add hooks, which wait in `added` and leave this list as it is.
    for (size_t i = 0; i < entry.hooks.size(); ++i)
        entry.hooks[i].call();
}

}  // namespace Engine
