#include "engine/core/internal/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr RoutineId MakeId(uint32_t index, uint32_t generation) {
    return (static_cast<RoutineId>(generation) << 32) | index;
}

RoutineScheduler& SchedulerOf(Routine::Handle handle) {
    return *handle.promise().binding.scheduler;
}

}  // namespace

// ---- awaiters ---------------------------------------------------------------------------

namespace RoutineWaits {
void Time(Routine::Handle handle, float seconds, bool real) {
    SchedulerOf(handle).WaitTime(handle, seconds, real);
}
void Condition(Routine::Handle handle, std::function<bool()> condition) {
    SchedulerOf(handle).WaitCondition(handle, std::move(condition));
}
}  // namespace RoutineWaits

void Routine::TimeAwaiter::await_suspend(Handle handle) {
    RoutineWaits::Time(handle, seconds, real);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    if (promise.continuation) return promise.continuation;
    // The outermost routine: tell the scheduler, which destroys the frame once it is off the stack.
    if (promise.binding.scheduler) promise.binding.scheduler->Finished(promise.binding.id);
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    handle_.promise().binding = parent.promise().binding;
    handle_.promise().continuation = parent;
    return handle_;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("A routine stopped on an exception: ") + error.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
}

// The owner's list is unordered: swap the id with the last one instead of shifting the rest.
// Searching from the back finds recently started (usually short-lived) routines first.
void RoutineScheduler::Forget(Component& owner, RoutineId id) {
    auto& ids = owner.routines_;
    for (size_t i = ids.size(); i-- > 0;) {
        if (ids[i] != id) continue;
        ids[i] = ids.back();
        ids.pop_back();
        return;
    }
}

// ---- scheduler --------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : slots_) {
        if (slot.root) slot.root.destroy();
    }
}

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return 0;
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    const RoutineId id = MakeId(index, slot.generation);
    slot.root = routine.Release();
    slot.owner = owner;
    slot.id = id;
    ++running_;
    slot.root.promise().binding = {this, &queues_, id};
    if (owner) owner->routines_.push_back(id);
    Resume(slot.root, id);
    return IsRunning(id) ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id, bool ownerForgets) {
    Slot* slot = Find(id);
    if (!slot) return;
    if (slot->depth > 0) {
        // Its code is on the stack right now: destroy the frame once it suspends.
        slot->stopRequested = true;
        slot->id = 0;
        if (slot->owner && ownerForgets) Forget(*slot->owner, id);
        slot->owner = nullptr;
        return;
    }
    Release(IndexOf(id), ownerForgets);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return Find(id) != nullptr;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
    uint32_t index = IndexOf(id);
    if (id == 0 || index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.id == id ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

RoutineScheduler::Waiter RoutineScheduler::MakeWaiter(Routine::Handle handle) const {
    return {handle, handle.promise().binding.id, time_.frameCount};
}

// The hot path: every wait that ends comes through here. A waiting id always names one of our
// slots (slots are never removed), so one comparison tells whether it still runs.
inline void RoutineScheduler::Resume(std::coroutine_handle<> handle, RoutineId id) {
    const uint32_t index = IndexOf(id);
    if (slots_[index].id != id) return;
    ++slots_[index].depth;
    handle.resume();
    // Index again: the vector may have grown while the routine ran (it may have started others).
    Slot& slot = slots_[index];
    if (--slot.depth == 0 && (slot.stopRequested || slot.finished)) Release(index);
}

void RoutineScheduler::ResumeAll(const FrameWaitList& waits, size_t count) {
    for (size_t i = 0; i < count; ++i)
        Resume(waits[i].handle, waits[i].id);
}

void RoutineScheduler::Release(uint32_t index, bool ownerForgets) {
    Slot& slot = slots_[index];
    RoutineId id = MakeId(index, slot.generation);
    Routine::Handle root = slot.root;
    if (slot.owner && ownerForgets) Forget(*slot.owner, id);
    slot = Slot{{}, nullptr, 0, slot.generation + 1, 0, false, false};
    if (slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(index);
    --running_;
    // Destroy last: the frame's locals may stop other routines from their destructors.
    if (root) root.destroy();
}

void RoutineScheduler::WaitTime(Routine::Handle handle, float seconds, bool real) {
    double now = real ? time_.realTime : time_.time;
    TimedEntry<Waiter> timer{now + seconds, timerOrder_++, MakeWaiter(handle)};
    (real ? realTimers_ : gameTimers_).push(timer);
}

void RoutineScheduler::WaitCondition(Routine::Handle handle, std::function<bool()> condition) {
    conditions_.push_back({MakeWaiter(handle), std::move(condition)});
}

void RoutineScheduler::ResumeTimers(TimerHeap& heap, double now) {
    // Only timers that were due when the phase began: a routine that waits again resumes in
    // a later frame at the earliest.
    const long long frame = time_.frameCount;
    std::vector<Waiter> due;
    while (!heap.empty() && heap.top().due <= now && heap.top().payload.frame < frame) {
        due.push_back(heap.top().payload);
        heap.pop();
    }
    for (const Waiter& waiter : due)
        Resume(waiter.handle, waiter.id);
}

void RoutineScheduler::ResumeFrame() {
    ResumeTimers(gameTimers_, time_.time);
    ResumeTimers(realTimers_, time_.realTime);

    if (!conditions_.empty()) {
        std::vector<ConditionWait> waiting;
        waiting.swap(conditions_);
        std::vector<Waiter> ready;
        for (ConditionWait& wait : waiting) {
            if (!Find(wait.waiter.id)) continue;
            if (wait.condition()) {
                ready.push_back(wait.waiter);
            } else {
                conditions_.push_back(std::move(wait));
            }
        }
        for (const Waiter& waiter : ready)
            Resume(waiter.handle, waiter.id);
    }

    // Waits queued before this frame began are due; those queued since (by routines started in
    // this frame's earlier phases) wait behind the ones the resumed routines queue now.
    nextFrameSwap_.Clear();
    nextFrameSwap_.Swap(queues_.nextFrame);
    const size_t due = std::min(nextFrameDue_, nextFrameSwap_.Size());
    ResumeAll(nextFrameSwap_, due);
    queues_.nextFrame.Append(nextFrameSwap_, due);
}

void RoutineScheduler::ResumeEndOfFrame() {
    endOfFrameSwap_.Clear();
    endOfFrameSwap_.Swap(queues_.endOfFrame);
    ResumeAll(endOfFrameSwap_, endOfFrameSwap_.Size());
}

}  // namespace Engine
