// The analytics client hands its queue on to a collector on loopback: a batch leaves the
// queue only once the collector took it, failed posts are retried later without duplicates,
// and batches keep within the collector's limits.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "platform/analytics/AnalyticsBatch.h"
#include "platform/analytics/GameAnalyticsClient.h"
#include "tests/engine/net/TestServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Platform::GameAnalytics;
using Engine::LogCapture;
using Engine::LogLevel;

// Frames for waiting out the retry delay: few of them, so that the wait costs little.
constexpr float kLongFrame = 0.25f;

// A collector that answers each post with the next status of its script (200 once the
// script is used up) and keeps the bodies of the posts it answered with 200. A held collector
// keeps its first answer back until Release().
class Collector {
  public:
    explicit Collector(std::vector<int> statuses = {}, bool hold = false)
        : statuses_(std::move(statuses)) {
        server_.Routes().Post(
            "/analytics/collect.php",
            [this, hold](const httplib::Request& request, httplib::Response& response) {
                {
                    std::lock_guard lock(mutex_);
                    ++arrived_;
                }
                if (hold) server_.WaitAtGate();
                std::lock_guard lock(mutex_);
                const size_t post = posts_++;
                received_.push_back(request.body);
                response.status = post < statuses_.size() ? statuses_[post] : 200;
                if (response.status == 200) {
                    contentTypes_.push_back(request.get_header_value("Content-Type"));
                    stored_.push_back(request.body);
                }
                response.set_content("{}", "application/json");
            });
        server_.Start();
    }

    std::string Url() const { return server_.Url("/analytics/collect.php"); }
    size_t Arrived() {
        std::lock_guard lock(mutex_);
        return arrived_;
    }
    void Release() { server_.OpenGate(); }
    size_t Posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    std::vector<std::string> Stored() {
        std::lock_guard lock(mutex_);
        return stored_;
    }
    // The bodies of every post answered, whatever the answer.
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::vector<std::string> ContentTypes() {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }
    // The "progression" names or "placement" of every stored event, in the order stored.
    std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        for (const std::string& body : Stored()) {
            for (const auto& event : nlohmann::json::parse(body)) {
                names.push_back(event["category"] == "ad"
                                    ? event["placement"].get<std::string>()
                                    : event["progression"][0].get<std::string>());
            }
        }
        return names;
    }
    void Stop() { server_.Stop(); }

  private:
    EngineTest::TestServer server_;
    std::mutex mutex_;
    std::vector<int> statuses_;
    size_t arrived_ = 0;
    size_t posts_ = 0;
    std::vector<std::string> stored_;
    std::vector<std::string> received_;
    std::vector<std::string> contentTypes_;
};

class AnalyticsHandOnTest : public testing::Test {
  protected:
    AnalyticsHandOnTest() { Engine::Files::SetDataDirectory(folder_.Path()); }

    // A fresh runtime, as a new run of the game, with its client posting to `url`.
    GameAnalyticsClient& Launch(const std::string& url) {
        client_ = nullptr;
        runtime_ = std::make_unique<Engine::Runtime>();
        client_ = &runtime_->Service<GameAnalyticsClient>();
        client_->SetCollector(url);
        client_->Initialize();
        return *client_;
    }
    void Record(const std::vector<std::string>& levels) {
        for (const std::string& level : levels)
            client_->NewProgressionEvent(GAProgressionStatus::Start, {level});
    }
    // Steps one frame, in which a due post starts, then until no post is on its way.
    bool StepUntilSettled() {
        runtime_->Step(1.0f / 60.0f);
        return TestSupport::StepUntil(*runtime_, [this] { return !client_->IsPosting(); });
    }
    bool StepUntilHandedOn() {
        return TestSupport::StepUntil(*runtime_, [this] { return client_->Queued().empty(); });
    }

    // A collector that outlives the runtime: the HTTP client's kept-alive connection to it
    // closes with the runtime, so that stopping the collector never waits for it to time out.
    Collector& StartCollector(std::vector<int> statuses = {}, bool hold = false) {
        collectors_.push_back(std::make_unique<Collector>(std::move(statuses), hold));
        return *collectors_.back();
    }
    void End() {
        client_ = nullptr;
        runtime_.reset();
    }

    TestSupport::TempFolder folder_;
    std::vector<std::unique_ptr<Collector>> collectors_;
    std::unique_ptr<Engine::Runtime> runtime_;
    GameAnalyticsClient* client_ = nullptr;
};

TEST_F(AnalyticsHandOnTest, QueuedEventsArePostedAsOneJsonArrayAndLeaveTheQueue) {
    Collector& collector = StartCollector();
    GameAnalyticsClient& client = Launch(collector.Url());
    Record({"1"});
    client.NewAdEvent(GAAdAction::Show, GAAdType::Video, "zelvoadvideo", "A");
    Record({"2"});
    ASSERT_TRUE(StepUntilHandedOn());
    EXPECT_TRUE(StepUntilSettled());

    const std::vector<std::string> stored = collector.Stored();
    ASSERT_GE(stored.size(), 1u);
    EXPECT_EQ(collector.StoredNames(), (std::vector<std::string>{"1", "A", "2"}));
    EXPECT_EQ(collector.ContentTypes()[0], "application/json");
    const auto first = nlohmann::json::parse(stored[0]);
    ASSERT_TRUE(first.is_array());
    EXPECT_EQ(first[0]["status"], "Start");
    // The emptied queue is what the next run starts with.
    EXPECT_TRUE(Launch("").Queued().empty());
}

TEST_F(AnalyticsHandOnTest, EventsOfAnEarlierRunArePostedWhenTheClientStarts) {
    Launch("");
    Record({"1", "2"});
    runtime_->Advance(1.0f);
    EXPECT_EQ(client_->Queued().size(), 2u) << "without a collector nothing leaves the queue";

    Collector& collector = StartCollector();
    Launch(collector.Url());
    ASSERT_TRUE(StepUntilHandedOn());
    EXPECT_EQ(collector.StoredNames(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(AnalyticsHandOnTest, ServerDownKeepsTheQueueUntilALaterTry) {
    std::string downUrl;
    {
        Collector gone;
        downUrl = gone.Url();
    }
    GameAnalyticsClient& client = Launch(downUrl);
    LogCapture capture;
    Record({"1", "2"});
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "could not hand on 2 events"));
    EXPECT_EQ(client.Queued().size(), 2u);

    // The server comes up; the client waits out its retry delay and posts then.
    Collector& collector = StartCollector();
    client.SetCollector(collector.Url());
    runtime_->Advance(static_cast<float>(kRetrySeconds) / 2, kLongFrame);
    EXPECT_FALSE(client.IsPosting());
    EXPECT_EQ(client.Queued().size(), 2u);
    runtime_->Advance(static_cast<float>(kRetrySeconds) / 2 + 1, kLongFrame);
    ASSERT_TRUE(StepUntilHandedOn());
    EXPECT_EQ(collector.StoredNames(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(AnalyticsHandOnTest, FailedRepliesKeepTheBatchAndItIsStoredOnce) {
    for (const int failure : {500, 503, 404, 413}) {
        SCOPED_TRACE(failure);
        Collector& collector = StartCollector({failure});
        GameAnalyticsClient& client = Launch(collector.Url());
        Record({"1", "2"});
        ASSERT_TRUE(StepUntilSettled());
        EXPECT_EQ(collector.Posts(), 1u);
        EXPECT_EQ(client.Queued().size(), 2u);
        // Events recorded meanwhile join the queue behind the kept batch.
        Record({"3"});
        runtime_->Advance(static_cast<float>(kRetrySeconds) + 1, kLongFrame);
        ASSERT_TRUE(StepUntilHandedOn());
        EXPECT_TRUE(StepUntilSettled());
        EXPECT_EQ(collector.StoredNames(), (std::vector<std::string>{"1", "2", "3"}));
        End();
    }
}

// A post whose answer does not come back may still have been stored: the next try sends the
// same events with the same ids, by which the collector knows them again.
TEST_F(AnalyticsHandOnTest, ABatchPostedAgainCarriesTheIdsOfTheFirstTry) {
    Collector& collector = StartCollector({503});
    GameAnalyticsClient& client = Launch(collector.Url());
    Record({"1", "2"});
    std::vector<std::string> queuedIds;
    for (const AnalyticsEvent& event : client.Queued())
        queuedIds.push_back(event.id);
    ASSERT_TRUE(StepUntilSettled());
    runtime_->Advance(static_cast<float>(kRetrySeconds) + 1, kLongFrame);
    ASSERT_TRUE(StepUntilHandedOn());

    const std::vector<std::string> posts = collector.Received();
    ASSERT_EQ(posts.size(), 2u);
    for (const std::string& body : posts) {
        std::vector<std::string> postedIds;
        for (const auto& event : nlohmann::json::parse(body))
            postedIds.push_back(event["id"].get<std::string>());
        EXPECT_EQ(postedIds, queuedIds);
    }
    EXPECT_NE(queuedIds[0], queuedIds[1]);
}

// A batch the collector calls malformed would be refused on every try and hold back every
// later event, so it is dropped with a warning and the queue goes on.
TEST_F(AnalyticsHandOnTest, ABatchRefusedAsMalformedIsDroppedWithAWarning) {
    Collector& collector = StartCollector({400});
    Launch(collector.Url());
    LogCapture capture;
    Record({"1"});
    ASSERT_TRUE(StepUntilHandedOn());
    EXPECT_TRUE(StepUntilSettled());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "refused a batch of 1 events as malformed"));
    Record({"2"});
    ASSERT_TRUE(StepUntilHandedOn());
    EXPECT_EQ(collector.StoredNames(), (std::vector<std::string>{"2"}));
}

// The queue fills up while a batch is on its way and drops the batch's oldest event: the
// answer then takes out only what is left of the batch, never an event it did not carry.
TEST_F(AnalyticsHandOnTest, AQueueOverflowingDuringAPostLosesNoLaterEvent) {
    Collector& collector = StartCollector({}, true);
    GameAnalyticsClient& client = Launch(collector.Url());
    std::vector<std::string> expected = {"a", "b"};
    Record(expected);
    ASSERT_TRUE(TestSupport::StepUntil(*runtime_, [&] { return collector.Arrived() == 1; }));
    for (size_t i = 0; i + 1 < kMaxQueuedEvents; ++i) {
        expected.push_back(std::to_string(i));
        Record({expected.back()});
    }
    ASSERT_EQ(client.Queued().size(), kMaxQueuedEvents);
    EXPECT_EQ(client.Queued()[0].progression[0], "b");
    collector.Release();
    ASSERT_TRUE(StepUntilHandedOn());
    EXPECT_EQ(collector.StoredNames(), expected);
}

TEST_F(AnalyticsHandOnTest, BatchesKeepWithinTheCollectorsLimits) {
    Launch("");
    std::vector<std::string> expected;
    // Short events, more than a batch may count, then long ones that fill its bytes first.
    for (int i = 0; i < 150; ++i) {
        expected.push_back(std::to_string(i));
        client_->NewProgressionEvent(GAProgressionStatus::Start, {expected.back()});
    }
    for (int i = 0; i < 12; ++i) {
        expected.push_back(std::string(1500, static_cast<char>('a' + i)));
        client_->NewAdEvent(GAAdAction::Clicked, GAAdType::Banner, "zelvoadbanner",
                            expected.back());
    }

    Collector& collector = StartCollector();
    Launch(collector.Url());
    ASSERT_TRUE(StepUntilHandedOn());
    EXPECT_EQ(collector.StoredNames(), expected);
    for (const std::string& body : collector.Stored()) {
        EXPECT_LE(body.size(), kMaxBatchBytes);
        EXPECT_LE(nlohmann::json::parse(body).size(), kMaxBatchEvents);
    }
    EXPECT_GE(collector.Stored().size(), 4u);
}

TEST(AnalyticsBatch, EmptyQueueIsAnEmptyArray) {
    const Batch batch = NextBatch({});
    EXPECT_EQ(batch.body, "[]");
    EXPECT_EQ(batch.count, 0u);
}

}  // namespace
