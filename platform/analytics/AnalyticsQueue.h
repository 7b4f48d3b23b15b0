#pragma once
// The analytics client's queue of events not yet handed on, and the file that keeps it across
// runs, so that an event recorded just before the game is closed is not lost:
//
//   { "version": 1,
//     "events": [ { "category": "progression", "status": "Start", "progression": ["1"] },
//                 { "category": "ad", "action": "Show", "adType": "Video",
//                   "sdkName": "zelvoadvideo", "placement": "A" } ] }
//
// A file that does not read as exactly this (not JSON, truncated, a missing or newer version,
// an event of no known shape, more events than the queue holds) is damaged: it is replaced with
// an empty queue and one warning, never trusted in part.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::GameAnalytics {

inline constexpr int kQueueVersion = 1;
inline constexpr const char* kQueueFileName = "analytics_queue.json";
// Far more than a session records between two hand-ons; the oldest events go first beyond it.
inline constexpr size_t kMaxQueuedEvents = 1000;
// Room for a full queue of long names; a larger file is not ours.
inline constexpr size_t kMaxQueueBytes = 2 * 1024 * 1024;
// One event written as JSON: far above any progression or app name, and small enough that any
// event fits into a batch the collector takes (AnalyticsBatch.h).
inline constexpr size_t kMaxEventBytes = 2 * 1024;

// One event as the analytics service receives it. Progression events use status and
// progression (one to three names); ad events use action, adType, sdkName and placement.
struct AnalyticsEvent {
    std::string category;
    std::string status;
    std::vector<std::string> progression;
    std::string action;
    std::string adType;
    std::string sdkName;
    std::string placement;

    bool operator==(const AnalyticsEvent&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("category", category);
        v("status", status);
        v("progression", progression);
        v("action", action);
        v("adType", adType);
        v("sdkName", sdkName);
        v("placement", placement);
    }
};

struct AnalyticsQueue {
    int32_t version = kQueueVersion;
    std::vector<AnalyticsEvent> events;

    bool operator==(const AnalyticsQueue&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("version", version);
        v("events", events);
    }
};

// Why the event could not have been recorded, or empty when it could.
std::string CheckEvent(const AnalyticsEvent& event);

struct QueueRead {
    AnalyticsQueue queue;  // empty unless the text was a sound queue
    std::string problem;   // empty when it was
};
QueueRead ParseQueue(std::string_view text);
std::string SerializeQueue(const AnalyticsQueue& queue);

// The queue in the file; a missing file is an empty queue, and a damaged one is replaced with
// an empty queue on disk, with one warning naming the file and what was wrong.
AnalyticsQueue LoadQueue(const std::filesystem::path& file);
// False (and logged) when the queue may not have reached the disk.
bool SaveQueue(const std::filesystem::path& file, const AnalyticsQueue& queue);

}  // namespace Platform::GameAnalytics
