#pragma once
// The calendar clock: seconds since the Unix epoch, for what is due at a time of day rather
// than after game time (reminders, expiry dates).
//
// It reads the system's clock unless a test or the automation harness took it over: Set
// freezes it at a moment, after which only Advance moves it, so a test can step a runtime for
// hours of frames or cross a restart 48 hours later without waiting. One per runtime.
#include <chrono>
#include <optional>

#include "engine/core/Runtime.h"

namespace Engine {

class WallClock : public RuntimeService {
  public:
    explicit WallClock(Runtime&) {}

    double Now() const {
        if (fixed_) return *fixed_ + offsetSeconds_;
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(sinceEpoch).count() + offsetSeconds_;
    }
    // Freezes the clock at `secondsSinceEpoch`; it moves from then on only through Advance.
    void Set(double secondsSinceEpoch) {
        fixed_ = secondsSinceEpoch;
        offsetSeconds_ = 0;
    }
    // Moves the clock forward; a negative amount is ignored, since wall time never runs back.
    void Advance(double seconds) {
        if (seconds > 0) offsetSeconds_ += seconds;
    }

  private:
    std::optional<double> fixed_;
    double offsetSeconds_ = 0;
};

}  // namespace Engine
