/*
 * Turns a notification schedule into JSON text and back, and keeps it in a file. Loading runs the
 * text through ParseSchedule, which reads it and then checks the version, the permission and the
 * entries in turn. The first check that fails supplies the problem text, and the caller then gets
 * a default schedule instead of the parsed one. Saving serializes the schedule and hands it to an
 * atomic file write.
 */
#include "platform/native/NotificationSchedule.h"

#include <cmath>
#include <set>
#include <utility>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/StateFile.h"
#include "engine/log/Log.h"

namespace Platform::Native {
namespace {

std::string CheckEntry(const ScheduledNotification& entry) {
    if (entry.identifier.empty()) return "a notification without an identifier";
    const std::string interval = CheckInterval(entry.intervalSeconds, entry.repeats);
    if (!interval.empty()) return "notification \"" + entry.identifier + "\": " + interval;
    if (!std::isfinite(entry.nextDue)) {
        return "notification \"" + entry.identifier + "\" has no due time";
    }
    return {};
}

std::string CheckSchedule(const NotificationSchedule& schedule) {
    // Zero is what ParseSchedule sets before reading, so it stands for a missing version member
    // and gets its own message.
    if (schedule.version == 0) return "it has no version";
    if (schedule.version != kScheduleVersion) {
        return "it is of version " + std::to_string(schedule.version) + ", this game reads " +
               std::to_string(kScheduleVersion);
    }
    // The enum can hold any 32-bit number, so the range is checked on the number itself; a new
    // status needs a new upper bound here.
    const auto permission = static_cast<int32_t>(schedule.permission);
    if (permission < 0 || permission > 3) return "its permission is not a known status";
    std::set<std::string> seen;
    for (const ScheduledNotification& entry : schedule.notifications) {
        if (std::string problem = CheckEntry(entry); !problem.empty()) return problem;
        // Identifiers must be unique within a schedule; insert reports false for one already seen.
        if (!seen.insert(entry.identifier).second) {
            return "notification \"" + entry.identifier + "\" appears twice";
        }
    }
    return {};
}

}  // namespace

std::string_view NameOf(AuthorizationStatus status) {
    switch (status) {
        case AuthorizationStatus::NotDetermined:
            return "NotDetermined";
        case AuthorizationStatus::Denied:
            return "Denied";
        case AuthorizationStatus::Authorized:
            return "Authorized";
        case AuthorizationStatus::Provisional:
            return "Provisional";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

std::string CheckInterval(double intervalSeconds, bool repeats) {
    // Must come first: comparisons with NaN are false, so the two tests below would let it pass.
    if (!std::isfinite(intervalSeconds)) return "the time interval is not a finite number";
    // For example, 30 seconds is refused when repeating but accepted once; exactly 60 passes both
    // ways.
    if (repeats && intervalSeconds < kMinimumRepeatSeconds) {
        return "a repeating time interval must be at least 60 seconds";
    }
    if (intervalSeconds <= 0) return "the time interval must be greater than 0";
    return {};
}

ScheduleRead ParseSchedule(std::string_view text) {
    ScheduleRead read;
    NotificationSchedule parsed;
    // A file without a version member must not pass as the current version.
    parsed.version = 0;
    std::string error;
    if (!Engine::ReadJson(text, parsed, &error)) {
        read.problem = "it is not a JSON object (" + error + ")";
        return read;
    }
    read.problem = CheckSchedule(parsed);
    // Moved over only when sound, so a failed read leaves read.schedule without entries.
    if (read.problem.empty()) read.schedule = std::move(parsed);
    return read;
}

std::string SerializeSchedule(const NotificationSchedule& schedule) {
    return Engine::WriteJson(schedule);
}

NotificationSchedule LoadSchedule(const std::filesystem::path& file) {
    return Engine::Files::LoadStateFile<NotificationSchedule>(
        file, kMaxScheduleBytes, {"Notification schedule", "schedule"},
        [](std::string_view text) {
            ScheduleRead read = ParseSchedule(text);
            return std::make_pair(std::move(read.schedule), std::move(read.problem));
        },
        SaveSchedule);
}

bool SaveSchedule(const std::filesystem::path& file, const NotificationSchedule& schedule) {
    if (Engine::Files::WriteAtomic(file, SerializeSchedule(schedule))) return true;
    Engine::Log::Error("Could not save the notification schedule to " + file.string());
    return false;
}

}  // namespace Platform::Native
