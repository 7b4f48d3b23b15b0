#pragma once
// The dense lists of components the frame loop calls, one per per-frame call.
//
// A pass calls the components that were listed when it began, each if it is still listed when
// its turn comes (as Event does with its handlers). Components may enable, disable or destroy
// each other, or themselves, while a pass runs:
//   - removal leaves a hole that the pass skips;
//   - a component removed and added again during the pass (switched off and on, or a pooled
//     copy taken back and handed out again) keeps its place, so it is called at most once;
//   - a component added during the pass joins from the next pass.
// Holes are compacted when the next pass begins, so a place lasts for the pass it was lost in.
#include <cstddef>
#include <vector>

#include "engine/core/internal/LifecycleState.h"

namespace Engine {

class Component;

class ComponentLists {
  public:
    enum Kind { Update = 0, LateUpdate = 1, PhysicsStep = 2, KindCount = 3 };

    // `state` is the component's own, which keeps its places in the lists. Most components
    // override no per-frame call and pass here without a call.
    void Add(Component& component, LifecycleState& state) {
        if (state.callbacks != 0) List(component, state);
    }
    // Takes the component out of its lists; `forever` when it is being destroyed, so that no
    // list keeps its address.
    void Remove(LifecycleState& state, bool forever = false);
    // Calls the kind's method on every listed component.
    void Run(Kind kind);
    // Components listed for the kind, holes included.
    size_t Count(Kind kind) const { return lists_[kind].size(); }

  private:
    struct Entry {
        Component* component;  // null once destroyed
        LifecycleState* state;
        bool listed;
    };
    void List(Component& component, LifecycleState& state);
    void Compact(Kind kind);

    std::vector<Entry> lists_[KindCount];
    bool holes_[KindCount] = {false, false, false};
    int running_[KindCount] = {0, 0, 0};
};

}  // namespace Engine
