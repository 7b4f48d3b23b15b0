/*
 * Keeps one repeating reminder scheduled for the player. Wake settles which copy is the manager,
 * then Start checks the authored values, clears old reminders and asks for the notification
 * settings. The answer arrives in OnSettings, which asks for permission if the player has not
 * decided yet and schedules in either case. ScheduleNotification is thus reached by two paths, and
 * canSchedule_, set before any request goes out, guards both.
 */
#include "src/kit/screens/Vrenn_NotificationManager.h"

#include <random>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "platform/native/LocalNotifications.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Platform::Native::AuthorizationStatus;
using Platform::Native::LocalNotifications;
using Shared::SharedUtils;

Vrenn_NotificationManager* Vrenn_NotificationManager::Instance() {
    return instance.Get();
}

void Vrenn_NotificationManager::Wake() {
    if (instance && instance.Get() != this) {
        // The object goes at the end of this frame, before the start phase that would run a
        // second scheduling pass.
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    // Reached only by the first manager or by the same one again; a duplicate has left above, so
    // it neither replaces the shared reference nor becomes persistent.
    instance = this;
    GetRuntime().MarkPersistent(&GetSceneObject());
}

void Vrenn_NotificationManager::Start() {
    canSchedule_ = CheckAuthoredValues();
    LocalNotifications& notifications = GetRuntime().Service<LocalNotifications>();
    // Clearing comes before the settings request, because its answer leads to scheduling; the
    // other way round, the new reminder could be cleared with the old ones.
    notifications.CancelAll();
    notifications.GetSettings({this, [this](Platform::Native::NotificationSettings settings) {
                                   OnSettings(settings.authorizationStatus);
                               }});
}

bool Vrenn_NotificationManager::CheckAuthoredValues() {
    if (Messages.empty()) {
        Engine::Log::Warning(
            "Vrenn_NotificationManager has no messages: no reminder will be scheduled");
        return false;
    }
    // Written as a negated "greater than" so that a NaN is refused too; a plain "less than or
    // equal" test would let it through.
    if (!(TimeValue > 0)) {
        Engine::Log::Warning("Vrenn_NotificationManager: TimeValue " + std::to_string(TimeValue) +
                             " is not above zero hours: no reminder will be scheduled");
        return false;
    }
    return true;
}

void Vrenn_NotificationManager::OnSettings(AuthorizationStatus status) {
    if (status == AuthorizationStatus::NotDetermined) RequestPermission();
    ScheduleNotification();
}

void Vrenn_NotificationManager::RequestPermission() {
    Platform::Native::AuthorizationOptions options;
    options.badge = options.sound = options.alert = options.appNotificationSettings = true;
    options.showPrePermission = true;
    GetRuntime().Service<LocalNotifications>().RequestPermission(
        options, {this, [this](AuthorizationStatus status, const LocalNotifications::Error&) {
                      SharedUtils::ShowMessage_Vrenn("Request for access finished.");
                      SharedUtils::ShowMessage_Vrenn("Notification access status: " +
                                                     std::string(Platform::Native::NameOf(status)));
                      // Schedules again only on a clear grant; any other status just leaves its
                      // message.
                      if (status == AuthorizationStatus::Authorized) ScheduleNotification();
                  }});
}

void Vrenn_NotificationManager::ScheduleNotification() {
    if (!canSchedule_) return;
    // Both bounds are inclusive, so three messages give indexes 0 to 2. An empty list would make
    // size() - 1 wrap to a huge number, which is why the canSchedule_ test must stay ahead of this
    // line.
    std::uniform_int_distribution<size_t> pick(0, Messages.size() - 1);
    const size_t index =
        pick(GetRuntime().Service<Engine::RandomSource>().Generator("notifications"));
    const std::string& title = GetRuntime().Service<Engine::Application>().ProductName();
    LocalNotifications& notifications = GetRuntime().Service<LocalNotifications>();
    notifications.Schedule(
        LocalNotifications::CreateNotification(kIdentifier, title, Messages[index],
                                               {TimeValue * kSecondsPerHour, true}),
        {this, [](const LocalNotifications::Error& error) {
             // The error is set only on failure, so it may be read only inside this branch.
             if (error) {
                 SharedUtils::ShowMessage_Vrenn(
                     "Request to schedule notification failed with error. Error: " + *error);
             } else {
                 SharedUtils::ShowMessage_Vrenn(
                     "Request to schedule notification finished successfully.");
             }
         }});
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
