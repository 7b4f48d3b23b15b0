#pragma once
// Reminds the player to come back. Every start of the app clears the reminders the previous
// run scheduled and schedules one repeating local notification, TimeValue hours from now and
// every TimeValue hours after, with a message drawn from Messages. On the first start it also
// asks the player for permission to notify, and schedules again once it is granted (the
// first request goes out before the answer, so it fails without permission; both requests use
// the one identifier "notification-default", which the native layer replaces).
//
// A persistent one-of-a-kind component: a later copy (the scene that authors the manager is
// opened again) takes its scene object away when it wakes and never runs its start.
//
// Authored faults schedule nothing, with one warning: an empty message list, a TimeValue that
// is not above zero (it would fire at once and repeat without pause). Earlier reminders are
// still cleared. Main thread only; every native answer arrives later on the main thread.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/native/NotificationSchedule.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_NotificationManager : public Engine::Component {
  public:
    static constexpr const char* kIdentifier = "notification-default";
    static constexpr double kSecondsPerHour = 3600;

    // The one manager; null before one has woken.
    static Vrenn_NotificationManager* Instance();

    // Hours from now to the reminder, and between its repeats.
    double TimeValue = 24;
    // Candidate reminder texts; one is drawn for each scheduling.
    std::vector<std::string> Messages;

    void Wake() override;
    void Start() override;

  private:
    void OnSettings(Platform::Native::AuthorizationStatus status);
    void RequestPermission();
    void ScheduleNotification();
    // Whether the authored values can make a reminder; warns once when not.
    bool CheckAuthoredValues();

    bool canSchedule_ = false;
    static inline Engine::Ref<Vrenn_NotificationManager> instance;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
