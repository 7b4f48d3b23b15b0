#pragma once
// The wall clock the ad and analytics kits read (ad expiry, time spent in the background).
//
// It is the runtime's WallClock, so automation that moves it forward ("background S") sends
// the whole app into the background for hours in no time: ads expire and reminders come due
// alike. One per runtime.
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "platform/services/PlatformServices.h"

namespace Platform {

class AdKitClock : public Engine::RuntimeService {
  public:
    explicit AdKitClock(Engine::Runtime& runtime) : clock_(runtime.Service<Engine::WallClock>()) {}

    // Seconds since the Unix epoch.
    double Now() const { return clock_.Now(); }
    // Moves the clock forward; a negative amount is ignored, since wall time never runs back.
    void Advance(double seconds) { clock_.Advance(seconds); }

  private:
    Engine::WallClock& clock_;
};

inline const bool kAdKitClockRegistered =
    RegisterPlatformService<AdKitClock>(PlatformService::AdKitClock);

}  // namespace Platform
