#pragma once
// The file that keeps local notifications across runs, as the phone's system would: the
// permission the player gave and every scheduled notification with its next due time.
//
//   { "version": 1, "permission": 2,
//     "notifications": [ { "identifier": "...", "title": "...", "body": "...",
//                          "intervalSeconds": 86400, "repeats": true,
//                          "nextDue": 1798000000.5 } ] }
//
// Due times are wall-clock seconds since the Unix epoch. A file that does not read as exactly
// this (not JSON, truncated, a missing or newer version, an entry that could never have been
// scheduled) is damaged: it is replaced with an empty schedule and a warning, never trusted in
// part, since a half-read schedule could fire reminders the player never asked for.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Native {

enum class AuthorizationStatus : int32_t {
    NotDetermined = 0,
    Denied = 1,
    Authorized = 2,
    Provisional = 3
};
std::string_view NameOf(AuthorizationStatus status);

inline constexpr int kScheduleVersion = 1;
inline constexpr const char* kScheduleFileName = "notifications.json";
// The shortest repeat a phone accepts; shorter ones would flood the player.
inline constexpr double kMinimumRepeatSeconds = 60;
// Far more than any schedule needs; a larger file is not ours.
inline constexpr size_t kMaxScheduleBytes = 1024 * 1024;

struct ScheduledNotification {
    std::string identifier;
    std::string title;
    std::string body;
    double intervalSeconds = 0;
    bool repeats = false;
    double nextDue = 0;

    bool operator==(const ScheduledNotification&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("identifier", identifier);
        v("title", title);
        v("body", body);
        v("intervalSeconds", intervalSeconds);
        v("repeats", repeats);
        v("nextDue", nextDue);
    }
};

struct NotificationSchedule {
    int32_t version = kScheduleVersion;
    AuthorizationStatus permission = AuthorizationStatus::NotDetermined;
    std::vector<ScheduledNotification> notifications;

    bool operator==(const NotificationSchedule&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("version", version);
        v("permission", permission);
        v("notifications", notifications);
    }
};

// Why a trigger cannot be scheduled, or empty when it can: the interval must be finite and
// positive, and a repeating one at least kMinimumRepeatSeconds.
std::string CheckInterval(double intervalSeconds, bool repeats);

struct ScheduleRead {
    NotificationSchedule schedule;  // empty unless the text was a sound schedule
    std::string problem;            // empty when it was
};
ScheduleRead ParseSchedule(std::string_view text);
std::string SerializeSchedule(const NotificationSchedule& schedule);

// The schedule in the file; a missing file is an empty schedule, and a damaged one is replaced
// with an empty schedule on disk, with one warning naming the file and what was wrong.
NotificationSchedule LoadSchedule(const std::filesystem::path& file);
// False (and logged) when the schedule may not have reached the disk.
bool SaveSchedule(const std::filesystem::path& file, const NotificationSchedule& schedule);

}  // namespace Platform::Native
