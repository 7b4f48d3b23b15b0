#pragma once
// The services of the third-party kits' stand-ins, in the order every runtime makes them when
// it starts (after the engine's, see engine/core/FramePhase.h) and, within one phase, the
// order their hooks run in, whatever a game uses first. Each registers itself from its own
// header with its place here, so a program has those it can name.
//
// Making them costs a runtime a few small objects and, per frame, hooks that find nothing to
// do: none of them reads a file, opens a connection or shows anything until it is called.
#include "engine/core/RuntimeService.h"

namespace Platform {

enum class PlatformService {
    // ---- input phase ----
    TouchControls,  // the named controls' state for the frame, from the engine's input
    IronSource,     // the substitute ad network's events that came due
    AdMob,          // the substitute AdMob client's events that came due
    // ---- update phase ----
    Movement,            // heroes whose movement controller is switched off keep falling
    CameraRigs,          // the highest-priority camera rig places the camera, heroes moved
    NativeAnswers,       // answers of the phone services, on the frame loop
    LocalNotifications,  // reminders that came due
    Analytics,           // queued analytics events posted to the collector
    // ---- tweens phase ----
    Tweens,
    // ---- no hooks ----
    HudMarkers,
    AlertDialogs,
    AnalyticsSettings,
    AdKitClock,
};

template <class T>
bool RegisterPlatformService(PlatformService place) {
    return Engine::RegisterStartService<T>(Engine::ServiceLayer::Platform, static_cast<int>(place));
}

}  // namespace Platform
