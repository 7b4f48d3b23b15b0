/*
 * Turns reported progression, ad and impression data into queued events and writes the queue to
 * its file after each change. The three New methods only fill in the fields of their category,
 * then Add checks, identifies, bounds and stores the event for all of them. Events join at the
 * back and leave at the front, so a running post's events are the first posted_ ones, a count that
 * Add and Remove both lower when they erase. Initialize has to come before the first event.
 */
#include "platform/analytics/GameAnalyticsClient.h"

#include <algorithm>
#include <utility>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace Platform::GameAnalytics {
namespace {

// The returned text is stored in the queue file and posted, so changing a spelling changes the
// data format. A value outside the enumerators also ends up as "Undefined", here and in the two
// overloads below.
const char* Name(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
        case GAProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

const char* Name(GAAdAction action) {
    switch (action) {
        case GAAdAction::Clicked:
            return "Clicked";
        case GAAdAction::Show:
            return "Show";
        case GAAdAction::FailedShow:
            return "FailedShow";
        case GAAdAction::RewardReceived:
            return "RewardReceived";
        case GAAdAction::Undefined:
            break;
    }
    return "Undefined";
}

const char* Name(GAAdType type) {
    switch (type) {
        case GAAdType::Video:
            return "Video";
        case GAAdType::RewardedVideo:
            return "RewardedVideo";
        case GAAdType::Playable:
            return "Playable";
        case GAAdType::Interstitial:
            return "Interstitial";
        case GAAdType::OfferWall:
            return "OfferWall";
        case GAAdType::Banner:
            return "Banner";
        case GAAdType::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace

// The hook runs from construction on, but HandOn does nothing until Initialize has run. It
// captures a bare this, so the client has to outlive its last call.
GameAnalyticsClient::GameAnalyticsClient(Engine::Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHook(Engine::FramePhase::Update, [this] { HandOn(); });
}

std::filesystem::path GameAnalyticsClient::QueueFile() {
    return Engine::Files::DataDirectory() / kQueueFileName;
}

void GameAnalyticsClient::Initialize() {
    if (initialized_) return;
    // A second load would replace queue_ with the file's contents while posted_ still counted
    // events of the old one.
    initialized_ = true;
    queue_ = LoadQueue(QueueFile());
    if (UpgradeQueue(queue_)) {
        Engine::Log::Info("GameAnalytics queue of an older version now carries event ids");
        Save();
    }
    Engine::Log::Info("GameAnalytics client started with " + std::to_string(queue_.events.size()) +
                      " queued events");
}

void GameAnalyticsClient::NewProgressionEvent(GAProgressionStatus status,
                                              std::vector<std::string> names) {
    AnalyticsEvent event;
    event.category = "progression";
    event.status = Name(status);
    event.progression = std::move(names);
    Add(std::move(event));
}

void GameAnalyticsClient::NewAdEvent(GAAdAction action, GAAdType adType, std::string sdkName,
                                     std::string placement) {
    AnalyticsEvent event;
    event.category = "ad";
    event.action = Name(action);
    event.adType = Name(adType);
    event.sdkName = std::move(sdkName);
    event.placement = std::move(placement);
    Add(std::move(event));
}

void GameAnalyticsClient::NewImpressionEvent(GAImpression impression) {
    AnalyticsEvent event;
    event.category = "impression";
    event.sdkName = std::move(impression.sdkName);
    event.adUnit = std::move(impression.adUnit);
    event.adNetwork = std::move(impression.adNetwork);
    event.country = std::move(impression.country);
    // Assigned even when it is 0, so an impression without earnings still differs from an event
    // that has no revenue field.
    event.revenue = impression.revenue;
    Add(std::move(event));
}

void GameAnalyticsClient::Add(AnalyticsEvent event) {
    if (!initialized_) {
        Engine::Log::Warning("GameAnalytics client is not started; an event is dropped");
        return;
    }
    // Checked before the queue is trimmed, so a refused event never pushes out an older one.
    if (const std::string problem = CheckEvent(event); !problem.empty()) {
        Engine::Log::Warning("GameAnalytics client refuses " + problem);
        return;
    }
    event.id = NewEventId();
    std::vector<AnalyticsEvent>& events = queue_.events;
    if (events.size() >= kMaxQueuedEvents) {
        if (!full_) {
            Engine::Log::Warning("GameAnalytics queue is full (" +
                                 std::to_string(kMaxQueuedEvents) +
                                 " events); the oldest events are dropped");
        }
        full_ = true;
        // With 1000 events queued, excess is 1: 999 stay and the new one makes 1000 again. If a
        // running post carries 50 events, posted_ falls to 49, and its success then removes only
        // those 49.
        const size_t excess = events.size() - kMaxQueuedEvents + 1;
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(excess));
        // Those dropped were the oldest, so the running post's events went first.
        posted_ -= std::min(posted_, excess);
    }
    events.push_back(std::move(event));
    Save();
}

void GameAnalyticsClient::Remove(size_t count) {
    std::vector<AnalyticsEvent>& events = queue_.events;
    count = std::min(count, events.size());
    // Nothing was taken out, so the file is not rewritten and full_ stays as it is.
    if (count == 0) return;
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(count));
    posted_ -= std::min(posted_, count);
    // There is room again, so the next time the queue fills up it warns anew.
    full_ = false;
    Save();
}

// The result can be ignored: a failure is already logged, and the next change writes the whole
// queue again.
void GameAnalyticsClient::Save() {
    SaveQueue(QueueFile(), queue_);
}

}  // namespace Platform::GameAnalytics
