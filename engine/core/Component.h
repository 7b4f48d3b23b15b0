#pragma once
// The base of every behaviour attached to a scene object.
//
// Lifecycle, in order (see Runtime::Step for where each runs in a frame):
//   Wake       once, when the component first exists on an active object (for objects built by a
//              scene or template: after the whole build, so authored fields are set)
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, before its first update, in the start phase of the next frame
//   PhysicsStep / Update / LateUpdate   while enabled on an active object
//   OnDisable  each time it stops being enabled or its object turns inactive
//   OnDestroy  once, when destroyed, if it had woken
// Routines stop when the component is destroyed or its object turns inactive; merely disabling
// the component leaves them running. Delayed calls and repeating schedules die with the
// component.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/internal/LifecycleState.h"

namespace Engine {

class SceneObject;
class Transform;
class Runtime;
class Collider;
class ComponentType;
struct Contact;

using ScheduleId = uint64_t;

class Component : public Object {
  public:
    Component();
    // Copying is what cloning does: the copy starts unattached, unwoken, with the same
    // enabled switch and fields.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    // Kept by the component itself: per-frame code asks for the frame time through it, and a
    // trip through the scene object would touch memory the update has no other use for.
    Runtime& GetRuntime() const { return *runtime_; }
    // The scene object's name.
    const std::string& Name() const;

    bool Enabled() const { return lifecycle_.enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return lifecycle_.effectiveEnabled; }
    bool IsDestroyed() const { return lifecycle_.destroyed; }

    // Lifecycle calls; public so the runtime can tell at compile time which ones a type has.
    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void PhysicsStep() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}

    // Delivered by the physics subsystem after a step, once per pair and event.
    virtual void OnContactBegin(const Contact& /*contact*/) {}
    virtual void OnContactEnd(const Contact& /*contact*/) {}
    virtual void OnTriggerBegin(Collider& /*other*/) {}
    virtual void OnTriggerEnd(Collider& /*other*/) {}

    // Starts a routine owned by this component; it runs at once up to its first wait. Returns
    // 0 (and logs an error) when the object is inactive or the component destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Whether the routine is still running.
    bool IsRoutineRunning(RoutineId id) const;

    // Calls `call` once after `delay` seconds of game time.
    ScheduleId CallLater(float delay, std::function<void()> call);
    // Calls `call` after `firstDelay` seconds of game time, then every `interval` seconds.
    ScheduleId Repeat(float firstDelay, float interval, std::function<void()> call);
    void CancelSchedule(ScheduleId id);
    void CancelAllSchedules();

    template <class T>
    T* GetComponent() const;

  private:
    friend class SceneObject;         // attaches it and copies it
    friend class ComponentLifecycle;  // drives its lifecycle
    friend class RoutineScheduler;    // keeps its list of running routines

    SceneObject* owner_ = nullptr;
    Runtime* runtime_ = nullptr;  // the owner's
    LifecycleState lifecycle_;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    // The concrete type's record in the runtime, which answers look-ups by type.
    ComponentType* type_ = nullptr;
    std::vector<RoutineId> routines_;
    std::vector<ScheduleId> schedules_;
};

}  // namespace Engine
