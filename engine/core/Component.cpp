/*
 * Passes a component's requests on to its runtime: enabling goes to the lifecycle, routines to the
 * scheduler and timed calls to the delayed-call queue. The component keeps the ids of its own
 * routines and schedules, and stops or cancels work through them. Before it is attached to a scene
 * object, it can start no routine or timed call, and both return 0.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/internal/CloneContext.h"
#include "engine/log/Log.h"

namespace Engine {

Component::Component() = default;

// Owner, runtime, routines and schedules stay at their defaults, so a clone never holds ids of the
// original's running work.
Component::Component(const Component& other)
    : Object(CloneContext::AnchorForCopyOf(other.GetAnchor())),
      lifecycle_{.enabled = other.lifecycle_.enabled} {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->transform;
}

const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (owner_) {
        GetRuntime().Lifecycle().SetEnabled(*this, enabled);
    } else {
        lifecycle_.enabled = enabled;  // not attached yet (set in a constructor): only the switch
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // Tests the object and not the component's own switch, so a disabled component can still start
    // a routine.
    if (!owner_ || IsDestroyed() || !owner_->ActiveInHierarchy()) {
        Log::Error("A routine could not be started because the object \"" +
                   (owner_ ? owner_->Name() : std::string()) + "\" is inactive or destroyed");
        return 0;
    }
    return GetRuntime().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
    // An id missing from this list, such as 0 or another component's, is ignored.
    if (std::find(routines_.begin(), routines_.end(), id) == routines_.end()) return;
    GetRuntime().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (!owner_ || routines_.empty()) return;
    std::vector<RoutineId> running;
    running.swap(routines_);  // taken first, so stopping each one needs no search
    RoutineScheduler& scheduler = GetRuntime().Routines();
    for (RoutineId id : running)
        scheduler.Stop(id, /*ownerForgets=*/false);
}

bool Component::IsRoutineRunning(RoutineId id) const {
    return owner_ && GetRuntime().Routines().IsRunning(id);
}

ScheduleId Component::CallLater(float delay, std::function<void()> call) {
    // An interval of 0 means no repeat: CallLater(2, f) becomes Repeat(2, 0, f).
    return Repeat(delay, 0, std::move(call));
}

ScheduleId Component::Repeat(float firstDelay, float interval, std::function<void()> call) {
    if (!owner_ || IsDestroyed()) return 0;
    DelayedCalls& calls = GetRuntime().Calls();
    // Forget calls that have already run, so the list stays as short as what is pending.
    std::erase_if(schedules_, [&](ScheduleId id) { return !calls.IsPending(id); });
    ScheduleId id = calls.Add(GetAnchor(), firstDelay, interval, std::move(call));
    schedules_.push_back(id);
    return id;
}

void Component::CancelSchedule(ScheduleId id) {
    auto it = std::find(schedules_.begin(), schedules_.end(), id);
    if (it == schedules_.end()) return;
    schedules_.erase(it);
    GetRuntime().Calls().Cancel(id);
}

void Component::CancelAllSchedules() {
    if (!owner_) return;
    // Some ids here may belong to calls that have already run, since Repeat is what prunes them.
    for (ScheduleId id : schedules_)
        GetRuntime().Calls().Cancel(id);
    schedules_.clear();
}

}  // namespace Engine
