#pragma once
// Delayed calls and repeating schedules on game time, each owned by an object (usually a
// component) and dropped once that owner is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/internal/TimedQueue.h"

namespace Engine {

using ScheduleId = uint64_t;

class DelayedCalls {
  public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    // `interval` <= 0 makes a one-shot call. A null owner anchor means the runtime owns it.
    ScheduleId Add(std::shared_ptr<Anchor> owner, float delay, float interval,
                   std::function<void()> call);
    void Cancel(ScheduleId id);
    bool IsPending(ScheduleId id) const { return entries_.contains(id); }
    size_t PendingCount() const { return entries_.size(); }

    // Runs every call that is due; a repeating schedule fires at most once per frame.
    void RunDue();

  private:
    struct Entry {
        std::shared_ptr<Anchor> owner;
        bool owned;
        float interval;
        std::function<void()> call;
    };

    const Time& time_;
    std::unordered_map<ScheduleId, Entry> entries_;
    TimedQueue<ScheduleId> queue_;
    ScheduleId nextId_ = 1;
    uint64_t order_ = 0;
};

}  // namespace Engine
