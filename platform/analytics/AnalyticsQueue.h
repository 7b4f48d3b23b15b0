#pragma once
// The analytics client's queue of events not yet handed on, and the file that keeps it across
// runs, so that an event recorded just before the game is closed is not lost:
//
//   { "version": 2,
//     "events": [ { "id": "3f9c...", "category": "progression", "status": "Start",
//                   "progression": ["1"] },
//                 { "id": "a04e...", "category": "ad", "action": "Show", "adType": "Video",
//                   "sdkName": "zelvoadvideo", "placement": "A" },
//                 { "id": "5d21...", "category": "impression", "sdkName": "ironsource",
//                   "adUnit": "interstitial", "adNetwork": "substitute", "country": "ZZ",
//                   "revenue": 0.002 } ] }
//
// Every event carries an id of 32 lower-case hexadecimal digits (128 random bits), given when
// it is recorded and sent with it, so that the collector stores an event once even when a
// batch is posted again because its answer was lost.
//
// Version 1, the previous build's file, had no ids and no impression events; it still reads
// (its events come back without ids, and the client gives them ids when it starts). A file
// that does not read as one of these (not JSON, truncated, a missing or newer version, an
// event of no known shape, an event without its id, more events than the queue holds) is
// damaged: it is replaced with an empty queue and one warning, never trusted in part.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::GameAnalytics {

inline constexpr int kQueueVersion = 2;
// The oldest version still read: the file of the build before ids and impressions.
inline constexpr int kOldestQueueVersion = 1;
inline constexpr const char* kQueueFileName = "analytics_queue.json";
// Far more than a session records between two hand-ons; the oldest events go first beyond it.
inline constexpr size_t kMaxQueuedEvents = 1000;
// Room for a full queue of long names; a larger file is not ours.
inline constexpr size_t kMaxQueueBytes = 2 * 1024 * 1024;
// One event written as JSON: far above any progression or app name, and small enough that any
// event fits into a batch the collector takes (AnalyticsBatch.h).
inline constexpr size_t kMaxEventBytes = 2 * 1024;

// Bytes of randomness in an event id.
inline constexpr size_t kEventIdBytes = 16;

// One event as the analytics service receives it. Progression events use status and
// progression (one to three names); ad events use action, adType, sdkName and placement;
// impression events (the revenue the mediation network reports for one ad shown) use sdkName
// (the reporting network), adUnit, adNetwork (the network that filled the ad), country and
// revenue (US dollars), which no other event carries.
struct AnalyticsEvent {
    std::string id;
    std::string category;
    std::string status;
    std::vector<std::string> progression;
    std::string action;
    std::string adType;
    std::string sdkName;
    std::string placement;
    std::string adUnit;
    std::string adNetwork;
    std::string country;
    std::optional<double> revenue;

    bool operator==(const AnalyticsEvent&) const = default;
    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("category", category);
        v("status", status);
        v("progression", progression);
        v("action", action);
        v("adType", adType);
        v("sdkName", sdkName);
        v("placement", placement);
        v("adUnit", adUnit);
        v("adNetwork", adNetwork);
        v("country", country);
        v("revenue", revenue);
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

// Why the event could not have been recorded, or empty when it could. The id is not looked
// at: the queue's version decides whether one is due (see ParseQueue).
std::string CheckEvent(const AnalyticsEvent& event);
// True for 32 lower-case hexadecimal digits.
bool IsEventId(std::string_view id);
// A fresh random id.
std::string NewEventId();
// Brings a queue of an older version to the current one: events of a version-1 queue get
// fresh ids. False when it was current already.
bool UpgradeQueue(AnalyticsQueue& queue);

struct QueueRead {
    AnalyticsQueue queue;  // empty unless the text was a sound queue
    std::string problem;   // empty when it was
};
// A queue of the current version or of an older one still read, as the file holds it.
QueueRead ParseQueue(std::string_view text);
std::string SerializeQueue(const AnalyticsQueue& queue);

// The queue in the file; a missing file is an empty queue, and a damaged one is replaced with
// an empty queue on disk, with one warning naming the file and what was wrong.
AnalyticsQueue LoadQueue(const std::filesystem::path& file);
// False (and logged) when the queue may not have reached the disk.
bool SaveQueue(const std::filesystem::path& file, const AnalyticsQueue& queue);

}  // namespace Platform::GameAnalytics
