// The analytics client's hand-on of its queue to the product server's collector.
#include "engine/log/Log.h"
#include "platform/analytics/AnalyticsBatch.h"
#include "platform/analytics/GameAnalyticsClient.h"

namespace Platform::GameAnalytics {

void GameAnalyticsClient::HandOn() {
    if (post_) {
        // The frame that finishes a post starts no other; the next batch goes out on a later frame
        // at the earliest.
        if (post_->IsDone()) FinishPost();
        return;
    }
    if (!initialized_ || collectorUrl_.empty() || queue_.events.empty()) return;
    // Only a failed post moves nextTry_ forward, so after a success the next batch need not wait.
    if (runtime_.GetTime().realTime < nextTry_) return;
    StartPost();
}

void GameAnalyticsClient::StartPost() {
    Batch batch = NextBatch(queue_.events);
    posted_ = batch.count;
    post_ = runtime_.Service<Engine::HttpClient>().PostBody(collectorUrl_, std::move(batch.body),
                                                            "application/json");
}

void GameAnalyticsClient::FinishPost() {
    // Clearing post_ ends IsPosting, while this local reference keeps the request alive for the
    // reads below.
    const std::shared_ptr<Engine::HttpRequest> post = std::move(post_);
    post_.reset();
    const std::string count = std::to_string(posted_);
    if (post->Outcome() == Engine::HttpOutcome::Success) {
        Remove(posted_);
        return;
    }
    if (post->Outcome() == Engine::HttpOutcome::ProtocolError && post->Status() == 400) {
        Engine::Log::Warning("GameAnalytics collector refused a batch of " + count +
                             " events as malformed; they are dropped (" + post->ErrorText() + ")");
        Remove(posted_);
        return;
    }
    Engine::Log::Warning("GameAnalytics could not hand on " + count + " events (" +
                         post->ErrorText() + "); they stay queued for a later try");
    // The events are no longer under way, and the next try picks its batch afresh from the front.
    // A failure at 100 seconds allows that try from 130.
    posted_ = 0;
    nextTry_ = runtime_.GetTime().realTime + kRetrySeconds;
}

}  // namespace Platform::GameAnalytics
