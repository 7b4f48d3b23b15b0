#pragma once
// The dense lists of components the frame loop calls, one per per-frame call. Removal leaves
// a hole that is skipped and compacted after the pass, so components may enable, disable or
// destroy each other (or themselves) while a pass runs.
#include <cstddef>
#include <vector>

namespace Engine {

class Component;

class ComponentLists {
  public:
    enum Kind { Update = 0, LateUpdate = 1, PhysicsStep = 2, KindCount = 3 };

    void Add(Component& component);
    void Remove(Component& component);
    // Calls the kind's method on every listed component, then compacts.
    void Run(Kind kind);
    size_t Count(Kind kind) const { return lists_[kind].size(); }

  private:
    void Compact(Kind kind);

    std::vector<Component*> lists_[KindCount];
    bool holes_[KindCount] = {false, false, false};
    int running_[KindCount] = {0, 0, 0};
};

}  // namespace Engine
