#pragma once
// The wall clock the ad and analytics kits read (ad expiry, time spent in the background).
//
// It is the system's clock plus an offset that automation moves forward ("background S"), so a
// run can send the app into the background for hours in no time. One per runtime.
#include <chrono>

#include "engine/core/Runtime.h"

namespace Platform {

class AdKitClock : public Engine::RuntimeService {
  public:
    explicit AdKitClock(Engine::Runtime&) {}

    // Seconds since the Unix epoch.
    double Now() const {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(sinceEpoch).count() + offsetSeconds_;
    }
    // Moves the clock forward; a negative amount is ignored, since wall time never runs back.
    void Advance(double seconds) {
        if (seconds > 0) offsetSeconds_ += seconds;
    }

  private:
    double offsetSeconds_ = 0;
};

}  // namespace Platform
