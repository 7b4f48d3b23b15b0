/*
 * Keeps the permission and the reminders in one schedule that is loaded on first need and written
 * back when it changes. Callers pass through Loaded(), which also switches on delivery; from then
 * on the update hook shows what is due, moves repeating entries forward and drops the others.
 * Answers to callers are posted to NativeAnswers, except those waiting for the permission panel,
 * which run straight from its button's callback.
 */
#include "platform/native/LocalNotifications.h"

#include <algorithm>
#include <cmath>

#include "engine/core/WallClock.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialog.h"
#include "platform/native/NativeAnswers.h"
#include "platform/native/NotificationToast.h"

namespace Platform::Native {
namespace {

bool MayNotify(AuthorizationStatus status) {
    return status == AuthorizationStatus::Authorized || status == AuthorizationStatus::Provisional;
}

// The next due time after `now` of a repeating notification that was due at `due`: reminders
// missed meanwhile are not owed one by one.
double NextRepeat(double due, double interval, double now) {
    // The floor counts the whole intervals gone by, and the 1 added puts the result strictly after
    // now. Due at 100 every 60 with now at 250: floor(2.5) + 1 = 3, so next at 280. With now at
    // exactly 160 it gives 2, so 220. The division needs an interval above zero.
    const double missed = std::floor((now - due) / interval) + 1;
    return due + std::max(1.0, missed) * interval;
}

}  // namespace

LocalNotifications::LocalNotifications(Engine::Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHook(Engine::FramePhase::Update, [this] { DeliverDue(); });
}

void LocalNotifications::SetScheduleFile(std::filesystem::path file) {
    file_ = std::move(file);
    // Forgetting the loaded schedule makes the next Loaded() read the new file. A reference
    // obtained from Scheduled() before this is no longer valid.
    schedule_.reset();
}

NotificationSchedule& LocalNotifications::Loaded() {
    delivering_ = true;
    if (!schedule_) {
        // The default path is chosen only at the first load, so a file set beforehand takes
        // precedence.
        if (file_.empty()) file_ = Engine::Files::DataDirectory() / kScheduleFileName;
        schedule_ = LoadSchedule(file_);
    }
    return *schedule_;
}

void LocalNotifications::Save() {
    SaveSchedule(file_, Loaded());
}

const std::vector<ScheduledNotification>& LocalNotifications::Scheduled() {
    return Loaded().notifications;
}

AuthorizationStatus LocalNotifications::Permission() {
    return Loaded().permission;
}

void LocalNotifications::CancelAll() {
    // With nothing to cancel, the file is not rewritten.
    if (Loaded().notifications.empty()) return;
    Loaded().notifications.clear();
    Save();
}

void LocalNotifications::GetSettings(OwnedCallback<NotificationSettings> callback) {
    // The status is read now and copied into the answer, so the callback gets the one that held
    // when it asked.
    const NotificationSettings settings{Permission()};
    runtime_.Service<NativeAnswers>().Post([callback, settings] { callback(settings); });
}

void LocalNotifications::RequestPermission(
    const AuthorizationOptions& options,
    OwnedCallback<AuthorizationStatus, const Error&> callback) {
    const AuthorizationStatus status = Permission();
    if (status != AuthorizationStatus::NotDetermined) {
        runtime_.Service<NativeAnswers>().Post([callback, status] { callback(status, {}); });
        return;
    }
    waiting_.push_back(std::move(callback));
    // A second request while the panel is up waits for the same answer.
    if (waiting_.size() > 1) return;
    AlertDialog panel;
    panel.SetTitle(kPermissionTitle);
    panel.SetMessage(options.showPrePermission
                         ? "The game would like to remind you to come back and play."
                         : "The game would like to send you notifications.");
    panel.AddButton(kPermissionAllow, [this] { Answer(AuthorizationStatus::Authorized); });
    panel.AddCancelButton(kPermissionRefuse, [this] { Answer(AuthorizationStatus::Denied); });
    panel.Show(runtime_);
}

void LocalNotifications::Answer(AuthorizationStatus status) {
    // Stored before the waiting callbacks run, so one that asks again finds the status decided and
    // is answered through NativeAnswers, with no second panel.
    Loaded().permission = status;
    Save();
    Engine::Log::Info("Notification permission: " + std::string(NameOf(status)));
    // Already on the frame loop (a dialog callback): the waiting callbacks run here.
    for (const auto& callback : std::exchange(waiting_, {}))
        callback(status, {});
}

Notification LocalNotifications::CreateNotification(std::string identifier, std::string title,
                                                    std::string body, TimeIntervalTrigger trigger) {
    return {std::move(identifier), std::move(title), std::move(body), trigger};
}

// Returns the first problem found, permission before identifier before interval; an empty text
// means the notification can be scheduled.
std::string LocalNotifications::ScheduleError(const Notification& notification) {
    if (!MayNotify(Permission())) {
        return "Notifications are not allowed (permission status " +
               std::string(NameOf(Permission())) + ")";
    }
    if (notification.identifier.empty()) return "A notification needs an identifier";
    return CheckInterval(notification.trigger.seconds, notification.trigger.repeats);
}

void LocalNotifications::Schedule(const Notification& notification,
                                  OwnedCallback<const Error&> callback) {
    Error error;
    if (std::string problem = ScheduleError(notification); !problem.empty()) {
        error = problem;
    } else {
        const double now = runtime_.Service<Engine::WallClock>().Now();
        // The interval is kept beside the due time because repeats are computed from it. Scheduled
        // at 1000 with 60 seconds, the entry is first due at 1060.
        ScheduledNotification entry{notification.identifier,
                                    notification.title,
                                    notification.body,
                                    notification.trigger.seconds,
                                    notification.trigger.repeats,
                                    now + notification.trigger.seconds};
        auto& entries = Loaded().notifications;
        // The old entry is removed and the new one appended, so a replaced reminder moves to the
        // end of the list.
        std::erase_if(entries, [&](const ScheduledNotification& scheduled) {
            return scheduled.identifier == entry.identifier;
        });
        entries.push_back(std::move(entry));
        if (!SaveSchedule(file_, Loaded())) error = "The schedule could not be saved";
    }
    runtime_.Service<NativeAnswers>().Post([callback, error] { callback(error); });
}

void LocalNotifications::DeliverDue() {
    // Has to come before Loaded(), which would set the flag itself and read the file in a runtime
    // that never uses notifications.
    if (!delivering_) return;
    auto& entries = Loaded().notifications;
    if (entries.empty()) return;
    const double now = runtime_.Service<Engine::WallClock>().Now();
    bool changed = false;
    for (ScheduledNotification& entry : entries) {
        // An entry due exactly now is delivered; the removal below has to draw the line at the
        // same point.
        if (entry.nextDue > now) continue;
        Engine::Log::Info("Notification \"" + entry.identifier + "\": " + entry.title + ": " +
                          entry.body);
        ShowNotificationToast(runtime_, entry.title, entry.body);
        if (entry.repeats) entry.nextDue = NextRepeat(entry.nextDue, entry.intervalSeconds, now);
        changed = true;
    }
    // Delivered one-time entries still have their old due time and go here, while repeating ones
    // were just moved past now and stay. Erasing after the loop keeps its iteration valid.
    std::erase_if(entries,
                  [now](const ScheduledNotification& entry) { return entry.nextDue <= now; });
    // Saves only when something was delivered, not on every frame.
    if (changed) Save();
}

}  // namespace Platform::Native
