#pragma once
// Local notifications on the desktop: the player's permission, the scheduled reminders and
// their delivery, kept in the schedule file of the data directory (see NotificationSchedule)
// so they outlive the run, as the phone's system keeps them.
//
// A notification that comes due while the game runs is shown as a toast and logged; one that
// came due while the game was closed is shown at the next start, on the first frame after the
// game begins delivery (BeginDelivery, or any other use). A runtime that never uses the
// service, such as most tests', never reads the schedule file. A
// repeating one is then due again one interval later; reminders missed while closed are shown
// once, not once per missed interval, as a phone shows them.
//
// Due times come from the runtime's WallClock, which tests set and move. Every answer runs from
// the frame loop (see NativeAnswers). One per runtime; it reads the file on first use.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/native/NotificationSchedule.h"
#include "platform/native/OwnedCallback.h"
#include "platform/services/PlatformServices.h"

namespace Platform::Native {

struct NotificationSettings {
    AuthorizationStatus authorizationStatus = AuthorizationStatus::NotDetermined;
};

struct AuthorizationOptions {
    bool badge = false;
    bool sound = false;
    bool alert = false;
    bool appNotificationSettings = false;
    // Our own explanation before the system's question; the desktop has only ours.
    bool showPrePermission = true;
};

struct TimeIntervalTrigger {
    double seconds = 0;
    bool repeats = false;
};

struct Notification {
    std::string identifier;
    std::string title;
    std::string body;
    TimeIntervalTrigger trigger;
};

// The pre-permission panel's title and buttons.
inline constexpr const char* kPermissionTitle = "Allow notifications?";
inline constexpr const char* kPermissionAllow = "Allow";
inline constexpr const char* kPermissionRefuse = "Don't Allow";

class LocalNotifications : public Engine::RuntimeService {
  public:
    using Error = std::optional<std::string>;

    explicit LocalNotifications(Engine::Runtime& runtime);

    void CancelAll();
    void GetSettings(OwnedCallback<NotificationSettings> callback);
    // Asks the player once: the first request shows the pre-permission panel and the answer is
    // remembered; later requests answer with it at once.
    void RequestPermission(const AuthorizationOptions& options,
                           OwnedCallback<AuthorizationStatus, const Error&> callback);
    static Notification CreateNotification(std::string identifier, std::string title,
                                           std::string body, TimeIntervalTrigger trigger);
    // Answers with an error text, scheduling nothing, when permission is not Authorized or
    // Provisional or the trigger is refused (see CheckInterval). An identifier already
    // scheduled is replaced.
    void Schedule(const Notification& notification, OwnedCallback<const Error&> callback);

    // What is scheduled, in the order it was scheduled.
    const std::vector<ScheduledNotification>& Scheduled();
    AuthorizationStatus Permission();
    // The file the schedule lives in; by default in the data directory.
    void SetScheduleFile(std::filesystem::path file);
    // Reminders are shown as they come due from the next frame on, those missed while the
    // game was closed first. Every other operation begins delivery too.
    void BeginDelivery() { delivering_ = true; }

  private:
    NotificationSchedule& Loaded();
    std::string ScheduleError(const Notification& notification);
    void Answer(AuthorizationStatus status);
    // The update phase: shows what came due.
    void DeliverDue();
    void Save();

    Engine::Runtime& runtime_;
    std::filesystem::path file_;
    std::optional<NotificationSchedule> schedule_;
    bool delivering_ = false;
    // Callbacks waiting for the pre-permission panel's answer.
    std::vector<OwnedCallback<AuthorizationStatus, const Error&>> waiting_;
};

inline const bool kLocalNotificationsRegistered =
    RegisterPlatformService<LocalNotifications>(PlatformService::LocalNotifications);

}  // namespace Platform::Native
