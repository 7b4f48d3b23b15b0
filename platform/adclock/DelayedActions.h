#pragma once
// Actions due at a time of the caller's clock, run in the order they fall due (ties in the
// order they were queued). The substitute ad networks answer through it a moment after they
// are asked, as real networks do.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace Platform {

class DelayedActions {
  public:
    using Action = std::function<void()>;

    void At(double dueTime, Action action) {
        pending_.emplace(std::make_pair(dueTime, order_++), std::move(action));
    }

    // Runs every action due by now. The due ones are taken out first, so actions queued
    // while they run (a zero delay included) wait for the next call.
    void RunDue(double now) {
        std::vector<Action> due;
        for (auto it = pending_.begin(); it != pending_.end() && it->first.first <= now;) {
            due.push_back(std::move(it->second));
            it = pending_.erase(it);
        }
        for (Action& action : due)
            action();
    }

  private:
    std::map<std::pair<double, uint64_t>, Action> pending_;
    uint64_t order_ = 0;
};

}  // namespace Platform
