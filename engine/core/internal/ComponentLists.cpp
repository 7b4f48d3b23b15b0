/*
 * Keeps one vector of entries per per-frame call and lets components drop out and return while a
 * pass walks them. An entry and the index stored in its LifecycleState refer to each other, so
 * listing, removal and compaction have to update both sides together. Removal only marks the
 * entry, and the gaps are closed when a later pass begins.
 */
#include "engine/core/internal/ComponentLists.h"

#include <bit>

#include "engine/core/Component.h"
#include "engine/core/internal/LifecycleState.h"

namespace Engine {

void ComponentLists::List(Component& component, LifecycleState& state) {
    // Each round clears the lowest set bit: callbacks 0b101 visits kind 0, then kind 2. The mask
    // drops bits beyond the last kind, which would index past lists_.
    for (unsigned kinds = state.callbacks & ((1u << KindCount) - 1); kinds; kinds &= kinds - 1) {
        const int kind = std::countr_zero(kinds);
        int& index = state.listIndex[kind];
        if (index >= 0) {
            lists_[kind][index].listed = true;  // back in the place it had
            continue;
        }
        index = static_cast<int>(lists_[kind].size());
        lists_[kind].push_back({&component, &state, true});
    }
}

void ComponentLists::Remove(LifecycleState& state, bool forever) {
    for (int kind = 0; kind < KindCount; ++kind) {
        int& index = state.listIndex[kind];
        if (index < 0) continue;
        Entry& entry = lists_[kind][index];
        entry.listed = false;
        holes_[kind] = true;
        // A temporary removal keeps the index and pointers, so List can restore the same place
        // until Compact drops it.
        if (!forever) continue;
        entry.component = nullptr;
        entry.state = nullptr;
        index = -1;
    }
}

void ComponentLists::Run(Kind kind) {
    // A nested pass of the same kind must not compact, as the outer loop still relies on its
    // positions.
    if (running_[kind] == 0 && holes_[kind]) Compact(kind);
    std::vector<Entry>& list = lists_[kind];
    ++running_[kind];
    const size_t end = list.size();
    for (size_t i = 0; i < end; ++i) {
        if (!list[i].listed) continue;
        Component* component = list[i].component;
        LifecycleState& state = *list[i].state;  // the list may move while the call runs
        ++state.running;
        switch (kind) {
            case Update:
                component->Update();
                break;
            case LateUpdate:
                component->LateUpdate();
                break;
            case PhysicsStep:
                component->PhysicsStep();
                break;
            default:
                break;
        }
        --state.running;
    }
    --running_[kind];
}

void ComponentLists::Compact(Kind kind) {
    std::vector<Entry>& list = lists_[kind];
    size_t out = 0;
    for (const Entry& entry : list) {
        if (!entry.component) continue;
        if (!entry.listed) {
            entry.state->listIndex[kind] = -1;  // its place is gone
            continue;
        }
        // out never overtakes the entry being read, so moving in place is safe: with listed, hole,
        // listed, the third entry moves to index 1.
        entry.state->listIndex[kind] = static_cast<int>(out);
        list[out++] = entry;
    }
    list.resize(out);
    holes_[kind] = false;
}

}  // namespace Engine
