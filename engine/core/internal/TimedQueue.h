#pragma once
// A queue of entries ordered by the time they are due, and among equal times by the order
// they were added in, so that waits and calls due together run in a deterministic order.
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace Engine {

template <class Payload>
struct TimedEntry {
    double due;
    uint64_t order;
    Payload payload;
    bool operator>(const TimedEntry& o) const {
        return due != o.due ? due > o.due : order > o.order;
    }
};

template <class Payload>
using TimedQueue = std::priority_queue<TimedEntry<Payload>, std::vector<TimedEntry<Payload>>,
                                       std::greater<TimedEntry<Payload>>>;

}  // namespace Engine
