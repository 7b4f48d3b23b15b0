// The analytics client's queue: events kept across runs, a damaged file replaced with one
// warning, the bound that drops the oldest events, and events leaving only when handed on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "platform/analytics/GameAnalyticsClient.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Platform::GameAnalytics;
using Engine::LogCapture;
using Engine::LogLevel;

// Each test gets a fixture of its own, with a folder of its own and no runtime yet. A test calls
// Launch once for every run of the game it plays, and the queue file is what carries events from
// one run to the next.
class AnalyticsQueueTest : public testing::Test {
  protected:
    // Members are built before the constructor's body runs, so folder_ already exists when its
    // path is taken.
    AnalyticsQueueTest() { Engine::Files::SetDataDirectory(folder_.Path()); }

    // A fresh runtime, as a new run of the game, with its client started.
    GameAnalyticsClient& Launch() {
        // The new runtime is built while the old one still exists, and the assignment then
        // destroys the old one. Treat a client reference from an earlier Launch as dead from here
        // on, and copy what is needed from it first.
        runtime_ = std::make_unique<Engine::Runtime>();
        GameAnalyticsClient& client = runtime_->Service<GameAnalyticsClient>();
        client.Initialize();
        return client;
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // Launch can read the file. Binary mode keeps the bytes exactly as given.
    void WriteQueueFile(const std::string& text) {
        std::ofstream(GameAnalyticsClient::QueueFile(), std::ios::binary) << text;
    }

    // Declared before runtime_, so it is destroyed after it: the folder is still there while the
    // runtime shuts down.
    TestSupport::TempFolder folder_;
    std::unique_ptr<Engine::Runtime> runtime_;
};

// Builds an event as the queue holds it, with the status as text. The id is empty by default, to
// match what WithoutIds returns.
AnalyticsEvent Progression(const std::string& status, std::vector<std::string> names,
                           const std::string& id = "") {
    AnalyticsEvent event;
    event.id = id;
    event.category = "progression";
    event.status = status;
    event.progression = std::move(names);
    return event;
}

// The events as recorded, their ids aside.
std::vector<AnalyticsEvent> WithoutIds(std::vector<AnalyticsEvent> events) {
    // The parameter is a copy, so the caller's events keep their ids and can still be compared
    // whole later.
    for (AnalyticsEvent& event : events)
        event.id.clear();
    return events;
}

// True when every event has an id of its own.
bool HaveDistinctIds(const std::vector<AnalyticsEvent>& events) {
    // insert reports false for an id already in the set, so a single repeat fails the check. An
    // empty list passes.
    std::set<std::string> ids;
    for (const AnalyticsEvent& event : events)
        if (!IsEventId(event.id) || !ids.insert(event.id).second) return false;
    return true;
}

// Reads the file byte for byte; one that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 32 lower-case hexadecimal digits. The malformed-id case below uses the same digits with capital
// letters, so case alone makes the difference.
constexpr const char* kIdA = "0123456789abcdef0123456789abcdef";

TEST_F(AnalyticsQueueTest, EventsSurviveARestartInOrder) {
    GameAnalyticsClient& first = Launch();
    first.NewProgressionEvent(GAProgressionStatus::Start, {"GamePlay"});
    first.NewProgressionEvent(GAProgressionStatus::Complete, {"3"});
    first.NewAdEvent(GAAdAction::Show, GAAdType::Video, "zelvoadvideo", "A");
    // A copy, since the next Launch destroys the runtime that first came from.
    const std::vector<AnalyticsEvent> recorded = first.Queued();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_TRUE(HaveDistinctIds(recorded));
    EXPECT_EQ(WithoutIds(recorded)[1], Progression("Complete", {"3"}));
    EXPECT_EQ(recorded[2].adType, "Video");
    EXPECT_EQ(recorded[2].placement, "A");

    GameAnalyticsClient& second = Launch();
    // Compared with ids included: a restart must keep them, not hand out new ones.
    EXPECT_EQ(second.Queued(), recorded);
    // Handed on: the oldest two leave, on disk too.
    second.Remove(2);
    EXPECT_EQ(Launch().Queued(), std::vector<AnalyticsEvent>{recorded[2]});
}

TEST_F(AnalyticsQueueTest, EventsBeforeTheStartAndOfNoShapeAreDropped) {
    // Built by hand and not through Launch, because the client has to be reached before Initialize
    // is called.
    runtime_ = std::make_unique<Engine::Runtime>();
    GameAnalyticsClient& client = runtime_->Service<GameAnalyticsClient>();
    LogCapture capture;
    client.NewProgressionEvent(GAProgressionStatus::Start, {"1"});
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not started; an event is dropped"));
    client.Initialize();
    client.NewProgressionEvent(GAProgressionStatus::Undefined, {"1"});
    client.NewProgressionEvent(GAProgressionStatus::Start, {});
    client.NewAdEvent(GAAdAction::Show, GAAdType::Undefined, "zelvoad", "A");
    // Too long for any batch the collector takes.
    client.NewAdEvent(GAAdAction::Show, GAAdType::Video, "zelvoad",
                      std::string(kMaxEventBytes, 'A'));
    // The placement alone is kMaxEventBytes long, so together with its other fields the event is
    // over the bound.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "an event too long to hand on"));
    // One refusal for each of the four calls after Initialize; the event sent before the start has
    // a message of its own.
    EXPECT_EQ(capture.CountAny("GameAnalytics client refuses"), 4);
    EXPECT_TRUE(client.Queued().empty());
    // Refused events leave no trace on disk: neither they nor Initialize create the file.
    EXPECT_FALSE(Engine::Files::Exists(GameAnalyticsClient::QueueFile()));
}

TEST_F(AnalyticsQueueTest, AFullQueueDropsTheOldestWithOneWarning) {
    GameAnalyticsClient& client = Launch();
    LogCapture capture;
    // Five events too many, named by their number. "0" to "4" are pushed out, so the front is "5"
    // and the back is kMaxQueuedEvents + 4, and the five drops share one warning.
    for (size_t i = 0; i < kMaxQueuedEvents + 5; ++i)
        client.NewProgressionEvent(GAProgressionStatus::Start, {std::to_string(i)});
    ASSERT_EQ(client.Queued().size(), kMaxQueuedEvents);
    EXPECT_EQ(client.Queued().front().progression, std::vector<std::string>{"5"});
    EXPECT_EQ(client.Queued().back().progression,
              std::vector<std::string>{std::to_string(kMaxQueuedEvents + 4)});
    EXPECT_EQ(capture.CountAny("GameAnalytics queue is full"), 1);
    // Once some were handed on, a new filling-up warns again.
    client.Remove(1);
    // Remove(1) left one free place: "a" takes it and "b" needs another drop. The two calls
    // together add exactly one warning.
    client.NewProgressionEvent(GAProgressionStatus::Start, {"a"});
    client.NewProgressionEvent(GAProgressionStatus::Start, {"b"});
    EXPECT_EQ(capture.CountAny("GameAnalytics queue is full"), 2);
    EXPECT_EQ(Launch().Queued().size(), kMaxQueuedEvents);
}

TEST_F(AnalyticsQueueTest, ADamagedQueueFileIsReplacedWithAWarning) {
    // Its text is used twice: cut in half as the truncated case, and whole at the end, where it
    // must load.
    const AnalyticsQueue sound{kQueueVersion, {Progression("Start", {"1"}, kIdA)}};
    const std::string good = SerializeQueue(sound);
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Events in the version-1 texts carry no ids, which that version allows, so they are faulted
    // for what the case names. In version 2 the id is required, and the impression cases have a
    // proper one so that the revenue is what fails. A negative revenue is reported like a missing
    // one.
    const std::vector<Case> cases = {
        {"not JSON", "{\"version\": 1, \"events\": [", "it is not a JSON object"},
        {"truncated", good.substr(0, good.size() / 2), "it is not a JSON object"},
        {"no version", R"({"events": []})", "it has no version"},
        {"newer version", R"({"version": 3, "events": []})", "it is of version 3"},
        {"no id",
         R"({"version": 2, "events": [{"category": "progression", "status": "Start",)"
         R"( "progression": ["1"]}]})",
         "an event without a proper id"},
        {"malformed id",
         R"({"version": 2, "events": [{"id": "0123456789ABCDEF0123456789ABCDEF",)"
         R"( "category": "progression", "status": "Start", "progression": ["1"]}]})",
         "an event without a proper id"},
        {"impression in version 1",
         R"({"version": 1, "events": [{"category": "impression", "sdkName": "ironsource",)"
         R"( "adUnit": "banner", "adNetwork": "x", "revenue": 0.1}]})",
         "an impression event in a version-1 queue"},
        {"impression without revenue",
         R"({"version": 2, "events": [{"id": "0123456789abcdef0123456789abcdef",)"
         R"( "category": "impression", "sdkName": "ironsource", "adUnit": "banner",)"
         R"( "adNetwork": "x"}]})",
         "without a revenue"},
        {"negative revenue",
         R"({"version": 2, "events": [{"id": "0123456789abcdef0123456789abcdef",)"
         R"( "category": "impression", "sdkName": "ironsource", "adUnit": "banner",)"
         R"( "adNetwork": "x", "revenue": -1}]})",
         "without a revenue"},
        {"unknown category", R"({"version": 1, "events": [{"category": "purchase"}]})",
         "no known category"},
        {"bad status",
         R"({"version": 1, "events": [{"category": "progression", "status": "Maybe",)"
         R"( "progression": ["1"]}]})",
         "no known status"},
        {"an event of the wrong kind", R"({"version": 1, "events": [7]})", "no known category"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteQueueFile(c.text);
        LogCapture capture;
        // One bad event spoils the whole file: nothing of it is kept, and there is one warning,
        // which names the problem.
        EXPECT_TRUE(Launch().Queued().empty());
        EXPECT_EQ(capture.CountAny("is damaged"), 1);
        EXPECT_EQ(capture.CountAny(c.problem), 1);
        // Replaced on disk: the next run reads an empty queue without a warning.
        capture.Clear();
        EXPECT_TRUE(Launch().Queued().empty());
        EXPECT_EQ(capture.CountAny("is damaged"), 0);
    }
    // Shows that a file written by SerializeQueue passes the same checks, with the event's id
    // unchanged.
    WriteQueueFile(good);
    EXPECT_EQ(Launch().Queued(), sound.events);
}

// The file the previous build wrote: version 1, no ids. It loads whole, its events get ids,
// and the file is written back at once, so the ids stay the same in every later run.
TEST_F(AnalyticsQueueTest, APreviousVersionQueueLoadsAndItsEventsGetIdsThatHold) {
    WriteQueueFile(R"({"version": 1, "events": [)"
                   R"({"category": "progression", "status": "Start", "progression": ["1"]},)"
                   R"( {"category": "ad", "action": "Show", "adType": "Video",)"
                   R"( "sdkName": "zelvoadvideo", "placement": "A"}]})");
    LogCapture capture;
    const std::vector<AnalyticsEvent> loaded = Launch().Queued();
    EXPECT_EQ(capture.CountAny("is damaged"), 0);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(HaveDistinctIds(loaded));
    EXPECT_EQ(WithoutIds(loaded)[0], Progression("Start", {"1"}));
    EXPECT_EQ(loaded[1].placement, "A");
    EXPECT_EQ(loaded[1].sdkName, "zelvoadvideo");

    // Read while the run that loaded the old file is still alive, so the upgraded text must have
    // been written during Launch and not at shutdown.
    const QueueRead onDisk = ParseQueue(ReadFile(GameAnalyticsClient::QueueFile()));
    EXPECT_EQ(onDisk.problem, "");
    EXPECT_EQ(onDisk.queue.version, kQueueVersion);
    EXPECT_EQ(onDisk.queue.events, loaded);
    // Equal ids here mean that they were read from the file; a second upgrade would have made new
    // ones.
    EXPECT_EQ(Launch().Queued(), loaded);
}

TEST_F(AnalyticsQueueTest, ImpressionsKeepTheirRevenueAcrossARestart) {
    GameAnalyticsClient& client = Launch();
    client.NewImpressionEvent({"ironsource", "interstitial", "substitute", "ZZ", 0.0125});
    LogCapture capture;
    // What no network reports is refused, never written as a file the next run cannot read.
    client.NewImpressionEvent({"ironsource", "banner", "substitute", "ZZ", -0.5});
    // Not-a-number fails every ordinary comparison, so a test for revenue below zero would let it
    // through; it needs a check of its own.
    client.NewImpressionEvent({"ironsource", "banner", "substitute", "ZZ", std::nan("")});
    client.NewImpressionEvent({"ironsource", "", "substitute", "ZZ", 0.1});
    EXPECT_EQ(capture.CountAny("GameAnalytics client refuses an impression event"), 3);
    ASSERT_EQ(client.Queued().size(), 1u);
    const AnalyticsEvent recorded = client.Queued()[0];
    EXPECT_EQ(recorded.category, "impression");
    EXPECT_EQ(recorded.sdkName, "ironsource");
    EXPECT_EQ(recorded.adUnit, "interstitial");
    EXPECT_EQ(recorded.adNetwork, "substitute");
    EXPECT_EQ(recorded.country, "ZZ");
    EXPECT_EQ(recorded.revenue, 0.0125);
    // The comparison is exact. 0.0125 has no exact binary form, so the file must hold enough
    // digits to give back the same double.
    EXPECT_EQ(Launch().Queued(), std::vector<AnalyticsEvent>{recorded});
}

}  // namespace
