#include "engine/core/internal/ComponentLists.h"

#include "engine/core/Component.h"

namespace Engine {

void ComponentLists::Add(Component& component) {
    for (int kind = 0; kind < KindCount; ++kind) {
        if (!(component.callbacks_ & (1u << kind)) || component.listIndex_[kind] >= 0) continue;
        component.listIndex_[kind] = static_cast<int>(lists_[kind].size());
        lists_[kind].push_back(&component);
    }
}

void ComponentLists::Remove(Component& component) {
    for (int kind = 0; kind < KindCount; ++kind) {
        int index = component.listIndex_[kind];
        if (index < 0) continue;
        lists_[kind][index] = nullptr;
        component.listIndex_[kind] = -1;
        holes_[kind] = true;
    }
}

void ComponentLists::Run(Kind kind) {
    std::vector<Component*>& list = lists_[kind];
    ++running_[kind];
    // Components added during the pass are appended and called in the same pass, as they
    // have already started.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (!component) continue;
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
    }
    if (--running_[kind] == 0 && holes_[kind]) Compact(kind);
}

void ComponentLists::Compact(Kind kind) {
    std::vector<Component*>& list = lists_[kind];
    size_t out = 0;
    for (Component* component : list) {
        if (!component) continue;
        component->listIndex_[kind] = static_cast<int>(out);
        list[out++] = component;
    }
    list.resize(out);
    holes_[kind] = false;
}

}  // namespace Engine
