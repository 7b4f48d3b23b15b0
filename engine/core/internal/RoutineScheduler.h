#pragma once
// Owns every running routine frame and resumes each when its wait ends.
//
// Routines live in slots addressed by RoutineId (index plus generation), and every wait list
// holds ids, not frames: a routine stopped while it waits is simply skipped when its turn
// comes. A routine is never destroyed while its own code runs; a stop requested from inside
// it takes effect as soon as it suspends.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/internal/TimedQueue.h"

namespace Engine {

class Component;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine, runs it to its first wait, and returns its id (0 when it finished
    // at once or was empty). `owner` may be null for routines of the runtime itself.
    RoutineId Start(Routine routine, Component* owner);
    // ownerForgets: false when the owner has already dropped the id from its list.
    void Stop(RoutineId id, bool ownerForgets = true);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return running_; }

    // Called as each frame begins, before anything of it runs: next-frame waits queued from
    // here on belong to this frame and resume in the next one.
    void BeginFrame() { nextFrameDue_ = queues_.nextFrame.Size(); }
    // The routine phase: timed waits that are due, conditions that hold, next-frame waits.
    void ResumeFrame();
    // The end-of-frame phase.
    void ResumeEndOfFrame();

    // Called by the awaiters.
    void WaitTime(Routine::Handle handle, float seconds, bool real);
    void WaitCondition(Routine::Handle handle, std::function<bool()> condition);
    // The outermost routine of `id` has returned (or ended on an exception).
    void Finished(RoutineId id) { slots_[IndexOf(id)].finished = true; }

  private:
    // The resume path reads one slot and compares one word: `id` is the running routine's id,
    // and 0 while the slot is free or its routine has been told to stop, so a queued wait of a
    // stopped routine (or of an earlier routine of the same slot) never matches.
    struct Slot {
        Routine::Handle root;
        Component* owner = nullptr;
        RoutineId id = 0;
        uint32_t generation = 1;
        uint16_t depth = 0;  // > 0 while its code runs
        bool stopRequested = false;
        bool finished = false;
    };
    // Timed and conditional waits keep the frame they began in: they never resume in it.
    struct Waiter {
        std::coroutine_handle<> handle;
        RoutineId id;
        long long frame;
    };
    struct ConditionWait {
        Waiter waiter;
        std::function<bool()> condition;
    };
    using TimerHeap = TimedQueue<Waiter>;

    Slot* Find(RoutineId id);
    const Slot* Find(RoutineId id) const;
    static uint32_t IndexOf(RoutineId id) { return static_cast<uint32_t>(id & 0xffffffffu); }
    Waiter MakeWaiter(Routine::Handle handle) const;
    void Resume(std::coroutine_handle<> handle, RoutineId id);
    void ResumeAll(const FrameWaitList& waits, size_t count);
    void ResumeTimers(TimerHeap& heap, double now);
    void Release(uint32_t index, bool ownerForgets = true);
    static void Forget(Component& owner, RoutineId id);

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t running_ = 0;
    uint64_t timerOrder_ = 0;
    TimerHeap gameTimers_;
    TimerHeap realTimers_;
    FrameQueues queues_;
    size_t nextFrameDue_ = 0;  // queued next-frame waits that began before this frame
    FrameWaitList nextFrameSwap_;
    FrameWaitList endOfFrameSwap_;
    std::vector<ConditionWait> conditions_;
};

}  // namespace Engine
