/*
 * Decides which analytics events and saved queues are acceptable, and converts queues to and from
 * JSON. Each check returns the problem as text, empty when there is none, and one bad event
 * refuses the whole queue. Loading runs the file's text through ParseQueue, which accepts older
 * versions unchanged; UpgradeQueue is the separate step that makes them current.
 */
#include "platform/analytics/AnalyticsQueue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/RandomHex.h"
#include "engine/io/StateFile.h"
#include "engine/log/Log.h"

namespace Platform::GameAnalytics {
namespace {

template <size_t N>
bool OneOf(const std::string& value, const std::array<std::string_view, N>& names) {
    // The match is exact, case included: "Start" passes and "start" does not.
    return std::find(names.begin(), names.end(), value) != names.end();
}

constexpr std::array<std::string_view, 3> kStatuses = {"Start", "Complete", "Fail"};
constexpr std::array<std::string_view, 4> kActions = {"Clicked", "Show", "FailedShow",
                                                      "RewardReceived"};
constexpr std::array<std::string_view, 6> kAdTypes = {"Video",        "RewardedVideo", "Playable",
                                                      "Interstitial", "OfferWall",     "Banner"};

std::string CheckProgression(const AnalyticsEvent& event) {
    if (!OneOf(event.status, kStatuses)) return "a progression event of no known status";
    if (event.progression.empty() || event.progression.size() > 3)
        return "a progression event without one to three names";
    for (const std::string& name : event.progression)
        if (name.empty()) return "a progression event with an empty name";
    return {};
}

std::string CheckAd(const AnalyticsEvent& event) {
    if (!OneOf(event.action, kActions)) return "an ad event of no known action";
    if (!OneOf(event.adType, kAdTypes)) return "an ad event of no known ad type";
    if (event.sdkName.empty()) return "an ad event without an SDK name";
    return {};
}

// The revenue is optional in the event, so its presence is tested before its value is read. Zero
// passes.
std::string CheckImpression(const AnalyticsEvent& event) {
    if (event.sdkName.empty()) return "an impression event without an SDK name";
    if (event.adUnit.empty()) return "an impression event without an ad unit";
    if (event.adNetwork.empty()) return "an impression event without an ad network";
    // Not finite has no JSON form, and a network never pays less than nothing.
    if (!event.revenue || !std::isfinite(*event.revenue) || *event.revenue < 0)
        return "an impression event without a revenue of zero or more";
    return {};
}

// What the version asks of an event beyond its shape: version 1 knew no impressions and no
// ids, the current one has an id on every event.
std::string CheckVersioned(const AnalyticsEvent& event, int32_t version) {
    // CheckQueue has already confirmed the version's range, so whatever is not the oldest here
    // must carry ids.
    if (version == kOldestQueueVersion)
        return event.category == "impression" ? "an impression event in a version-1 queue" : "";
    return IsEventId(event.id) ? "" : "an event without a proper id";
}

std::string CheckQueue(const AnalyticsQueue& queue) {
    // Zero is the mark ParseQueue sets before reading, so it means the file named no version.
    if (queue.version == 0) return "it has no version";
    if (queue.version < kOldestQueueVersion || queue.version > kQueueVersion) {
        return "it is of version " + std::to_string(queue.version) + ", this game reads " +
               std::to_string(kOldestQueueVersion) + " to " + std::to_string(kQueueVersion);
    }
    if (queue.events.size() > kMaxQueuedEvents) return "it holds more events than a queue can";
    for (const AnalyticsEvent& event : queue.events) {
        // The shape is checked before the version's own rules, so CheckVersioned sees only events
        // of a known category.
        if (std::string problem = CheckEvent(event); !problem.empty()) return problem;
        if (std::string problem = CheckVersioned(event, queue.version); !problem.empty())
            return problem;
    }
    return {};
}

}  // namespace

std::string CheckEvent(const AnalyticsEvent& event) {
    // Stands unless a category below matches and replaces it, with an empty text when the event is
    // good.
    std::string problem = "an event of no known category";
    if (event.category == "progression") problem = CheckProgression(event);
    if (event.category == "ad") problem = CheckAd(event);
    if (event.category == "impression") problem = CheckImpression(event);
    // Only an otherwise good event is measured. The limit matters to NextBatch: an event too large
    // for a batch would stop it at the front of the queue, and nothing behind it would be sent.
    if (problem.empty() && Engine::WriteJson(event).size() > kMaxEventBytes)
        problem = "an event too long to hand on";
    return problem;
}

bool IsEventId(std::string_view id) {
    // Two digits stand for each byte, in lower case only, so an id with "AB" in it is refused.
    return id.size() == 2 * kEventIdBytes &&
           id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string NewEventId() {
    return Engine::RandomHex(kEventIdBytes);
}

// Returns whether the queue changed. The ids are random, so upgrading the same old file twice
// gives its events different ids; save the result if they are to stay the same.
bool UpgradeQueue(AnalyticsQueue& queue) {
    if (queue.version == kQueueVersion) return false;
    for (AnalyticsEvent& event : queue.events)
        event.id = NewEventId();
    // Set together with the ids, since the current version promises one on every event.
    queue.version = kQueueVersion;
    return true;
}

QueueRead ParseQueue(std::string_view text) {
    QueueRead read;
    AnalyticsQueue parsed;
    // A file without a version member must not pass as the current version.
    parsed.version = 0;
    std::string error;
    if (!Engine::ReadJson(text, parsed, &error)) {
        read.problem = "it is not a JSON object (" + error + ")";
        return read;
    }
    read.problem = CheckQueue(parsed);
    // The queue is handed over only when no problem was found; otherwise the caller gets the
    // reason without the parsed events.
    if (read.problem.empty()) read.queue = std::move(parsed);
    return read;
}

std::string SerializeQueue(const AnalyticsQueue& queue) {
    return Engine::WriteJson(queue);
}

AnalyticsQueue LoadQueue(const std::filesystem::path& file) {
    return Engine::Files::LoadStateFile<AnalyticsQueue>(
        file, kMaxQueueBytes, {"Analytics queue", "queue"},
        [](std::string_view text) {
            // The loader takes a pair, so the result is split into the queue and its problem.
            QueueRead read = ParseQueue(text);
            return std::make_pair(std::move(read.queue), std::move(read.problem));
        },
        SaveQueue);
}

// A failure is logged here, and false tells the caller that this queue was not saved.
bool SaveQueue(const std::filesystem::path& file, const AnalyticsQueue& queue) {
    if (Engine::Files::WriteAtomic(file, SerializeQueue(queue))) return true;
    Engine::Log::Error("Could not save the analytics queue to " + file.string());
    return false;
}

}  // namespace Platform::GameAnalytics
