#pragma once
// The analytics client's stand-in: the game reports progression and ad events, which wait in a
// bounded queue, kept in the data directory (AnalyticsQueue.h), until they are handed on.
//
//   auto& analytics = runtime.Service<GameAnalyticsClient>();
//   analytics.Initialize();
//   analytics.NewProgressionEvent(GAProgressionStatus::Start, {"1"});
//   analytics.NewAdEvent(GAAdAction::Show, GAAdType::Video, "zelvoadvideo", "A");
//   analytics.NewImpressionEvent({"ironsource", "interstitial", "substitute", "ZZ", 0.002});
//
// Events before Initialize are dropped with a warning, as the real client does. A full queue
// drops its oldest events, with one warning each time it fills up. Every change is written
// to the file at once (atomically), so a run that ends any moment loses nothing it recorded.
//
// With a collector address (the product server's "analytics/collect.php"), the client hands
// the queue on in batches (AnalyticsBatch.h), one post at a time, through the engine's HTTP
// client, so the frame never waits. A batch leaves the queue only when the collector has
// stored it; a post that fails keeps it, and the client tries again kRetrySeconds later (a
// restart tries at once). A batch the collector refuses as malformed (400) would be refused
// on every try and hold back every later event, so it is dropped with a warning instead.
// Each event gets a random id when it is recorded (AnalyticsQueue.h) and keeps it through every
// try, so a batch posted again after its answer was lost (the game killed in between) is
// stored once by the collector. A queue file of the previous build, without ids, has its
// events given ids when the client starts, and is written back at once so that the ids hold.
// One client per runtime; main thread only.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/services/PlatformServices.h"

namespace Platform::GameAnalytics {

enum class GAProgressionStatus { Undefined, Start, Complete, Fail };
enum class GAAdAction { Undefined, Clicked, Show, FailedShow, RewardReceived };
enum class GAAdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

// The revenue a mediation network reports for one ad shown.
struct GAImpression {
    std::string sdkName;    // the reporting network, "ironsource"
    std::string adUnit;     // the kind of ad: "banner", "interstitial", "rewarded_video"
    std::string adNetwork;  // the network that filled the ad
    std::string country;
    double revenue = 0;  // US dollars
};

// Seconds of real time between a failed post and the next try.
inline constexpr double kRetrySeconds = 30;

class GameAnalyticsClient : public Engine::RuntimeService {
  public:
    explicit GameAnalyticsClient(Engine::Runtime& runtime);

    // Reads the queue file of the data directory; later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // One to three progression names, as the real client takes them.
    void NewProgressionEvent(GAProgressionStatus status, std::vector<std::string> names);
    void NewAdEvent(GAAdAction action, GAAdType adType, std::string sdkName, std::string placement);
    void NewImpressionEvent(GAImpression impression);

    // The events not yet handed on, oldest first.
    const std::vector<AnalyticsEvent>& Queued() const { return queue_.events; }
    // Takes the oldest `count` events out of the queue once they have been handed on.
    void Remove(size_t count);

    static std::filesystem::path QueueFile();

    // Where batches are posted; empty (the default) keeps every event queued.
    void SetCollector(std::string url) { collectorUrl_ = std::move(url); }
    // True while a post is on its way.
    bool IsPosting() const { return post_ != nullptr; }

  private:
    void Add(AnalyticsEvent event);
    void Save();
    // Once per frame: finishes a post that came back, starts the next one when one is due.
    void HandOn();
    void StartPost();
    void FinishPost();

    Engine::Runtime& runtime_;

    bool initialized_ = false;
    // Set while the queue is full, so that one filling-up warns once.
    bool full_ = false;
    AnalyticsQueue queue_;
    std::string collectorUrl_;
    std::shared_ptr<Engine::HttpRequest> post_;
    // Events at the front of the queue that the running post carries.
    size_t posted_ = 0;
    double nextTry_ = 0;  // real time of the runtime
};

inline const bool kGameAnalyticsClientRegistered =
    RegisterPlatformService<GameAnalyticsClient>(PlatformService::Analytics);

}  // namespace Platform::GameAnalytics
