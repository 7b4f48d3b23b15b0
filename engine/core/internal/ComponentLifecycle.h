#pragma once
// The component lifecycle, whole: when a component wakes, is enabled, starts, takes part in the
// per-frame calls, is disabled and is destroyed (the order is written in Component.h, the place
// of each step in a frame in Runtime::Step). Everything that changes a component's
// LifecycleState happens here.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/internal/ComponentLists.h"

namespace Engine {

class Component;
class SceneObject;
struct LifecycleState;

class ComponentLifecycle {
  public:
    // Runs `build` with wakes held back until the outermost build returns; wakes may build
    // more, which wake in turn.
    void Construct(const std::function<void()>& build);
    // A component was just added to its object; `callbacks` are its type's per-frame calls.
    void Attached(Component& component, unsigned callbacks);
    void SetEnabled(Component& component, bool enabled);
    // The object turned active or inactive: every component below it follows.
    void ObjectActivityChanged(SceneObject& object);
    // Start of components enabled since the last start phase.
    void StartPending();
    // One of the per-frame calls over every component listed for it.
    void Run(ComponentLists::Kind kind) { lists_.Run(kind); }
    // Disables, stops its routines and schedules, and says goodbye; the component stays where
    // it is (its owner lets go of it).
    void Destroy(Component& component);
    // Whether a lifecycle call of a component of the object or below it is under way.
    static bool CodeRunning(const SceneObject& object);
    static bool CodeRunning(const Component& component);

  private:
    static LifecycleState& StateOf(Component& component);
    // Brings the component in line with its switch and its object: wake, enable or disable.
    void Refresh(Component& component);
    void WakeIfReady(Component& component);
    void Unqueue(LifecycleState& state);

    ComponentLists lists_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<Component>> pendingWake_;
    int constructionDepth_ = 0;
};

}  // namespace Engine
