#include "engine/core/internal/ComponentLifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Engine {
namespace {
// Makes one lifecycle call, counted as running while it runs.
template <class Call>
void Calling(LifecycleState& state, const Call& call) {
    ++state.running;
    call();
    --state.running;
}

// Every component below an object that switches is looked at. Asking memory for the object's
// components, and for its children's lists of theirs (the next step down), before the first
// call lets those trips overlap instead of queueing one behind the other: a pooled copy handed
// out after a while is rarely in the cache.
void AskForComponents(const SceneObject& object) {
    for (const auto& component : object.Components())
        __builtin_prefetch(component.get());
    for (const SceneObject* child : object.Children())
        __builtin_prefetch(child->Components().data());
}
}  // namespace

LifecycleState& ComponentLifecycle::StateOf(Component& component) {
    return component.lifecycle_;
}

bool ComponentLifecycle::CodeRunning(const Component& component) {
    return component.lifecycle_.running > 0;
}

bool ComponentLifecycle::CodeRunning(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (CodeRunning(*component)) return true;
    }
    for (const SceneObject* child : object.Children()) {
        if (CodeRunning(*child)) return true;
    }
    return false;
}

void ComponentLifecycle::Construct(const std::function<void()>& build) {
    ++constructionDepth_;
    build();
    if (--constructionDepth_ > 0) return;
    // Wakes may build more; keep going until nothing waits.
    while (!pendingWake_.empty()) {
        std::vector<Ref<Component>> waiting;
        waiting.swap(pendingWake_);
        for (const Ref<Component>& ref : waiting) {
            Component* component = ref.Get();
            if (!component) continue;
            StateOf(*component).pendingWake = false;
            Refresh(*component);
        }
    }
}

void ComponentLifecycle::Attached(Component& component, unsigned callbacks) {
    LifecycleState& state = StateOf(component);
    state.callbacks = callbacks;
    if (component.GetSceneObject().IsDestroyed()) {
        state.destroyed = true;  // never wakes
        return;
    }
    if (constructionDepth_ > 0) {
        state.pendingWake = true;
        pendingWake_.push_back(Ref<Component>(&component));
        return;
    }
    Refresh(component);
}

void ComponentLifecycle::SetEnabled(Component& component, bool enabled) {
    LifecycleState& state = StateOf(component);
    if (state.enabled == enabled) return;
    state.enabled = enabled;
    if (!state.destroyed) Refresh(component);
}

void ComponentLifecycle::ObjectActivityChanged(SceneObject& object) {
    AskForComponents(object);
    // Index loops: handlers may add components or children while we walk.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        Refresh(*object.Components()[i]);
    }
    const ChildList& children = object.Children();
    for (size_t i = 0; i < children.SlotCount(); ++i) {
        if (SceneObject* child = children.Slot(i)) ObjectActivityChanged(*child);
    }
}

void ComponentLifecycle::WakeIfReady(Component& component) {
    LifecycleState& state = StateOf(component);
    if (state.woken || state.pendingWake || state.destroyed) return;
    if (!component.GetSceneObject().ActiveInHierarchy()) return;
    state.woken = true;
    Calling(state, [&] { component.Wake(); });
}

void ComponentLifecycle::Refresh(Component& component) {
    LifecycleState& state = StateOf(component);
    if (state.pendingWake) return;
    WakeIfReady(component);
    const bool objectActive = component.GetSceneObject().ActiveInHierarchy();
    // Routines stop with the object, not with the component's own switch.
    if (!objectActive) component.StopAllRoutines();
    const bool wanted = state.woken && !state.destroyed && state.enabled && objectActive;
    if (wanted == state.effectiveEnabled) return;
    state.effectiveEnabled = wanted;
    if (wanted) {
        Calling(state, [&] { component.OnEnable(); });
        if (!state.effectiveEnabled) return;  // it turned itself off again
        if (state.started) {
            lists_.Add(component, state);
        } else if (state.startIndex < 0) {
            state.startIndex = static_cast<int>(pendingStart_.size());
            pendingStart_.push_back(&component);
        }
    } else {
        lists_.Remove(state);
        Unqueue(state);
        Calling(state, [&] { component.OnDisable(); });
    }
}

void ComponentLifecycle::Unqueue(LifecycleState& state) {
    if (state.startIndex < 0) return;
    pendingStart_[state.startIndex] = nullptr;
    state.startIndex = -1;
}

void ComponentLifecycle::StartPending() {
    // Components enabled during these Start calls wait for the next frame's start phase.
    const size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = pendingStart_[i];
        if (!component) continue;
        LifecycleState& state = StateOf(*component);
        state.startIndex = -1;
        pendingStart_[i] = nullptr;
        if (!state.effectiveEnabled || state.started) continue;
        state.started = true;
        Calling(state, [&] { component->Start(); });
        if (state.effectiveEnabled) lists_.Add(*component, state);
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + count);
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        if (pendingStart_[i]) StateOf(*pendingStart_[i]).startIndex = static_cast<int>(i);
    }
}

void ComponentLifecycle::Destroy(Component& component) {
    LifecycleState& state = StateOf(component);
    if (state.destroyed) return;
    state.destroyed = true;
    lists_.Remove(state, /*forever=*/true);
    if (state.effectiveEnabled) {
        state.effectiveEnabled = false;
        Calling(state, [&] { component.OnDisable(); });
    }
    Unqueue(state);
    component.StopAllRoutines();
    component.CancelAllSchedules();
    if (state.woken) Calling(state, [&] { component.OnDestroy(); });
    component.DetachAnchor();
}

}  // namespace Engine
