#pragma once
// The analytics client's stand-in: the game reports progression and ad events, which wait in a
// bounded queue, kept in the data directory (AnalyticsQueue.h), until they are handed on.
//
//   auto& analytics = runtime.Service<GameAnalyticsClient>();
//   analytics.Initialize();
//   analytics.NewProgressionEvent(GAProgressionStatus::Start, {"1"});
//   analytics.NewAdEvent(GAAdAction::Show, GAAdType::Video, "zelvoadvideo", "A");
//
// Events before Initialize are dropped with a warning, as the real client does. A full queue
// drops its oldest events, with one warning each time it fills up. Every change is written
// to the file at once (atomically), so a run that ends any moment loses nothing it recorded.
// One client per runtime; main thread only.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/analytics/AnalyticsQueue.h"

namespace Platform::GameAnalytics {

enum class GAProgressionStatus { Undefined, Start, Complete, Fail };
enum class GAAdAction { Undefined, Clicked, Show, FailedShow, RewardReceived };
enum class GAAdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

class GameAnalyticsClient : public Engine::RuntimeService {
  public:
    explicit GameAnalyticsClient(Engine::Runtime&) {}

    // Reads the queue file of the data directory; later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // One to three progression names, as the real client takes them.
    void NewProgressionEvent(GAProgressionStatus status, std::vector<std::string> names);
    void NewAdEvent(GAAdAction action, GAAdType adType, std::string sdkName, std::string placement);

    // The events not yet handed on, oldest first.
    const std::vector<AnalyticsEvent>& Queued() const { return queue_.events; }
    // Takes the oldest `count` events out of the queue once they have been handed on.
    void Remove(size_t count);

    static std::filesystem::path QueueFile();

  private:
    void Add(AnalyticsEvent event);
    void Save();

    bool initialized_ = false;
    // Set while the queue is full, so that one filling-up warns once.
    bool full_ = false;
    AnalyticsQueue queue_;
};

}  // namespace Platform::GameAnalytics
