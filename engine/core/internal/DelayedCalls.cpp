/*
 * Runs callbacks on game time from two structures: the map holds the live calls, the queue only
 * their due times and ids. Cancelling touches just the map, and the stale queue item is skipped
 * when it comes up.
 */
#include "engine/core/internal/DelayedCalls.h"

namespace Engine {

ScheduleId DelayedCalls::Add(std::shared_ptr<Anchor> owner, float delay, float interval,
                             std::function<void()> call) {
    ScheduleId id = nextId_++;
    bool owned = owner != nullptr;
    entries_[id] = Entry{std::move(owner), owned, interval, std::move(call)};
    queue_.push({time_.time + std::max(0.0f, delay), order_++, id});
    return id;
}

void DelayedCalls::Cancel(ScheduleId id) {
    entries_.erase(id);
}

void DelayedCalls::RunDue() {
    // Anything queued during this run gets an order of at least lastOrder, so a zero-delay call
    // added by a callback waits for a later run.
    const uint64_t lastOrder = order_;
    while (!queue_.empty() && queue_.top().due <= time_.time && queue_.top().order < lastOrder) {
        const TimedEntry<ScheduleId> due = queue_.top();
        queue_.pop();
        auto it = entries_.find(due.payload);
        if (it == entries_.end()) continue;  // cancelled
        if (it->second.owned && !it->second.owner->target) {
            entries_.erase(it);  // its owner is gone
            continue;
        }
        // Copy the call: it may cancel itself or add others, which can rehash the map.
        std::function<void()> call = it->second.call;
        if (it->second.interval > 0) {
            // Counts from the due time, not the current time, so lateness does not add up: due
            // 1.0, interval 0.5, run at 1.2 gives 1.5.
            queue_.push({due.due + it->second.interval, order_++, due.payload});
        } else {
            entries_.erase(it);
        }
        call();
    }
}

}  // namespace Engine
