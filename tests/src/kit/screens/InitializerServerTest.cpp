// The initializer against the product server on loopback: what each reply does to the
// project settings and the log, the retries without a network, and the mediation core's start.
#include <gtest/gtest.h>

#include <httplib.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/registry/ContentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/log/Log.h"
#include "src/kit/screens/ScreensStateDump.h"
#include "src/kit/screens/Vrenn_Initializer.h"
#include "src/kit/screens/Vrenn_SplashScreen.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/ServerAddresses.h"
#include "src/shared/VrennSettings.h"
#include "tests/apps/product-server/ServerProcess.h"
#include "tests/src/kit/session/SessionTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Ostrel::Controllers::Vrenn_Initializer;
using Ostrel::Controllers::Vrenn_SplashScreen;
using Ostrel::Settings::CampaignType;
using Ostrel::Settings::VrennSettings;
using Shared::PlacementNames;
using Shared::PlacementTypes;

// Lines() matches these texts as prefixes. This one stops after "Data: ", so the logged payload
// may vary without breaking the match.
constexpr const char* kRecordFetched =
    "Ostrel: Project record fetched from server for Project ID: 1001 - Platform: Google | Data: ";
constexpr const char* kRecordRefused =
    "Ostrel: Project record not synced to server for Project ID: 1001 - Platform: Google";
// This line and the refusal below share the start "Ostrel: Project ad placements". Tests count
// that shorter prefix to show that neither outcome was logged.
constexpr const char* kPlacementsFetched =
    "Ostrel: Project ad placements fetched from server for Project ID: 1001 - Platform: Google";
constexpr const char* kPlacementsRefused =
    "Ostrel: Project ad placements were not synced to server for Project ID: 1001 - Platform: "
    "Google";
constexpr const char* kUnassigned =
    "Ostrel: Project Id hasn't been assigned. Please sync this project !";

// Runs the initializer against a server process owned by the fixture. A test first stages server
// data or authored settings, then calls Launch, then steps the runtime until a log line or state
// appears. Staging has to come before Launch, because the fetch begins with the launched scene.
class InitializerServerTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override { Content::RegisterAll(runtime_); }

    // ASSERT macros need a void function and return only from that function. A failed admin
    // command therefore marks the test as failed, but the test body still continues.
    void Stage(const std::vector<std::string>& args) { ASSERT_EQ(server_.Admin(args), 0); }

    // The first scene, with the product server at `address`.
    void Launch(const std::string& address) {
        // The address is set before the scene loads, so the first request already goes to the
        // server of this test. One step is then run before the instance is looked up.
        Shared::ServerAddresses::Current().productServer = address;
        ASSERT_TRUE(runtime_.Scenes().Load("SplashScreen"));
        runtime_.Step(1.0f / 60);
        initializer_ = Vrenn_Initializer::Instance();
        ASSERT_NE(initializer_, nullptr);
    }
    // Steps until the capture holds `line` (a prefix of a whole line) `times` times.
    bool StepUntilLogged(const LogCapture& capture, const std::string& line, int times = 1) {
        // The wait ends at `times` lines or more, so it does not prove an exact count. Tests that
        // need one compare Lines() afterwards.
        return TestSupport::StepUntil(runtime_, [&] { return Lines(capture, line) >= times; });
    }
    static int Lines(const LogCapture& capture, const std::string& prefix) {
        int n = 0;
        // rfind with position 0 can match only at the very start, which makes it a starts-with
        // test. A message holding the prefix further in is not counted.
        for (const auto& entry : capture.Entries())
            n += entry.message.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    static bool CoreStarted() {
        // The instance may still be null while this is polled, and that counts as not started.
        return Plexa::Plexa::Instance() && Plexa::Plexa::Instance()->IsStarted();
    }
    // The authored asset with one value replaced.
    void AuthorWith(const std::string& from, const std::string& to) {
        // The text is copied before editing, so the loaded asset keeps its own. Only the first
        // occurrence of `from` is replaced, and a missing one fails here instead of leaving the
        // settings silently unaltered.
        auto asset = runtime_.Resources().Load<Engine::TextResource>(VrennSettings::kResourcePath);
        ASSERT_NE(asset, nullptr);
        std::string text = asset->text;
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        AuthorSettings(text.replace(at, from.size(), to));
    }

    ProductServerTest::ServerProcess server_;
    // Set by Launch from the singleton and not owned here; it is null until then.
    Vrenn_Initializer* initializer_ = nullptr;
};

TEST_F(InitializerServerTest, SeededRecordAndPlacementsOverrideTheAuthoredSettings) {
    Stage({"record", "set", "--id", "1001", "--platform", "Google", "--show-ads", "off",
           "--campaign-type", "2"});
    // Clearing first leaves the one placement set next as the whole list, which the size check of
    // 1 relies on.
    Stage({"placement", "clear", "--id", "1001", "--platform", "Google"});
    Stage({"placement", "set", "--id", "1001", "--platform", "Google", "--placement",
           "LevelComplete", "--type", "CrossPromo"});
    // The capture has to exist before Launch to catch lines logged in the first frames.
    LogCapture capture;
    Launch(server_.BaseUrl());
    // Placements are requested only after the record was accepted, so once this line appears the
    // record's outcome is settled and can be checked without more steps.
    ASSERT_TRUE(StepUntilLogged(capture, kPlacementsFetched));
    EXPECT_EQ(Lines(capture, kRecordFetched), 1);
    EXPECT_FALSE(VrennSettings::Instance().EnableAdvertisements);
    EXPECT_TRUE(VrennSettings::Instance().EnableTestAds);
    // The staged "--campaign-type 2" arrives as a number and must turn into this enum value.
    EXPECT_EQ(VrennSettings::Instance().CampaignType, CampaignType::CategoryCampaign);
    ASSERT_EQ(VrennSettings::Instance().AdPlacement.size(), 1u);
    EXPECT_EQ(VrennSettings::Instance().AdPlacement[0],
              (Ostrel::Settings::AdPlacements{true, PlacementNames::LevelComplete,
                                              PlacementTypes::CrossPromo}));
    // The shared data follows: the test-ads switch is copied for the libraries.
    EXPECT_TRUE(Shared::SharedUtils::TestAds);
    EXPECT_TRUE(initializer_->projectRecordFetched);
    EXPECT_TRUE(initializer_->placementsFetched);
    EXPECT_EQ(initializer_->projectRecordAttempts, 1);
    EXPECT_TRUE(CoreStarted());
    // The dump must agree with the live settings, and it writes enums by name instead of by
    // number.
    const nlohmann::ordered_json dump = Ostrel::Controllers::DumpProjectDataState();
    EXPECT_EQ(dump["initializer"]["placementsFetched"], true);
    EXPECT_EQ(dump["EnableAdvertisements"], false);
    EXPECT_EQ(dump["CampaignType"], "CategoryCampaign");
    EXPECT_EQ(dump["AdPlacement"][0]["PlacementType"], "CrossPromo");
}

TEST_F(InitializerServerTest, EmptyPlacementListReplacesTheAuthoredOnes) {
    Stage({"placement", "clear", "--id", "1001", "--platform", "Google"});
    LogCapture capture;
    Launch(server_.BaseUrl());
    ASSERT_TRUE(StepUntilLogged(capture, kPlacementsFetched));
    // Zero entries, not the seven authored ones, shows that an accepted empty list is applied and
    // not treated as a missing answer.
    EXPECT_TRUE(VrennSettings::Instance().AdPlacement.empty());
    EXPECT_FALSE(VrennSettings::GetPlacementByName(PlacementNames::MainMenu));
}

TEST_F(InitializerServerTest, RefusedRecordKeepsTheAuthoredSettingsAndStillStartsTheCore) {
    // Ads are switched off before the record is marked unsynced. If values from a refused record
    // leaked through, EnableAdvertisements would be false below.
    Stage({"record", "set", "--id", "1001", "--platform", "Google", "--show-ads", "off"});
    Stage({"record", "set", "--id", "1001", "--platform", "Google", "--synced", "off"});
    LogCapture capture;
    Launch(server_.BaseUrl());
    ASSERT_TRUE(StepUntilLogged(capture, kRecordRefused));
    ASSERT_TRUE(TestSupport::StepUntil(runtime_, CoreStarted));
    // One more second gives a late placements request time to show up before the count of zero is
    // checked.
    runtime_.Advance(1.0f);
    EXPECT_TRUE(VrennSettings::Instance().EnableAdvertisements);
    EXPECT_EQ(VrennSettings::Instance().AdPlacement.size(), 7u);
    // No placements request follows, and no retry: the server did answer.
    EXPECT_EQ(Lines(capture, "Ostrel: Project ad placements"), 0);
    // With the second above this makes 32 s, past the 30 s retry interval, and the attempt count
    // must still be 1.
    runtime_.Advance(31.0f);
    EXPECT_EQ(initializer_->projectRecordAttempts, 1);
    const nlohmann::ordered_json dump = Ostrel::Controllers::DumpProjectDataState();
    EXPECT_EQ(dump["initializer"]["projectRecordFetched"], false);
    EXPECT_EQ(dump["EnableAdvertisements"], true);
    EXPECT_EQ(dump["AdPlacement"].size(), 7u);
}

TEST_F(InitializerServerTest, UnknownPlacementRejectsTheWholeList) {
    Stage({"placement", "set", "--id", "1001", "--platform", "Google", "--placement", "Shop",
           "--type", "Network"});
    LogCapture capture;
    Launch(server_.BaseUrl());
    ASSERT_TRUE(StepUntilLogged(capture, kPlacementsRefused));
    EXPECT_EQ(VrennSettings::Instance().AdPlacement.size(), 7u);
    // The two flags are independent: a rejected placement list does not undo the record accepted
    // before it.
    EXPECT_FALSE(initializer_->placementsFetched);
    EXPECT_TRUE(initializer_->projectRecordFetched);
}

TEST_F(InitializerServerTest, RefusedPlacementsKeepTheAuthoredOnes) {
    // Only the placements are marked unsynced, so the record still succeeds and the second request
    // is made. The list is cleared as well, so wrongly applying it would give 0 entries instead of
    // 7.
    Stage({"record", "set", "--id", "1001", "--platform", "Google", "--placements-synced", "off"});
    Stage({"placement", "clear", "--id", "1001", "--platform", "Google"});
    LogCapture capture;
    Launch(server_.BaseUrl());
    ASSERT_TRUE(StepUntilLogged(capture, kPlacementsRefused));
    EXPECT_EQ(VrennSettings::Instance().AdPlacement.size(), 7u);
}

TEST_F(InitializerServerTest, UnassignedProjectIdStopsBeforeAnyRequestAndLeavesTheCore) {
    AuthorWith("\"ProjectID\": 1001", "\"ProjectID\": -1");
    LogCapture capture;
    Launch(server_.BaseUrl());
    // 35 s is longer than one retry interval, so the single log line and zero attempts show that
    // no retry is scheduled either. Unlike a refused record, an unassigned id also keeps the core
    // from starting.
    runtime_.Advance(35.0f);
    EXPECT_EQ(Lines(capture, kUnassigned), 1);
    EXPECT_EQ(initializer_->projectRecordAttempts, 0);
    EXPECT_FALSE(CoreStarted());
}

// Port 1 on loopback refuses at once: every attempt fails, the next follows 30 s of real time
// later (also while the game is paused), and the core starts after the first.
TEST_F(InitializerServerTest, WithoutANetworkTheRecordIsAskedEveryThirtySeconds) {
    LogCapture capture;
    Launch("http://127.0.0.1:1");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // A refused connection is reported asynchronously, so each round first waits until its
        // attempt is counted and the core is up.
        ASSERT_TRUE(TestSupport::StepUntil(runtime_, [&] {
            return initializer_->projectRecordAttempts == attempt && capture.Entries().size() > 0 &&
                   CoreStarted();
        }));
        // At this scale 28 s of real time is only 0.28 s of game time, so a retry timed by the
        // game clock would not come due.
        runtime_.GetTime().timeScale = 0.01f;
        // 28 s stays below the 30 s interval, with some room for the frames already stepped; 2.5 s
        // more makes 30.5 s and must bring exactly one new attempt.
        runtime_.Advance(28.0f);
        EXPECT_EQ(initializer_->projectRecordAttempts, attempt);
        runtime_.Advance(2.5f);
        EXPECT_EQ(initializer_->projectRecordAttempts, attempt + 1);
    }
    EXPECT_FALSE(initializer_->projectRecordFetched);
    EXPECT_EQ(Lines(capture, "Ostrel: Project ad placements"), 0);
    EXPECT_EQ(VrennSettings::Instance().AdPlacement.size(), 7u);
}

// A server that answers the project record only when the test lets it, so the splash surely
// leaves first.
class HeldServer {
  public:
    HeldServer() {
        server_.Post("/vrenn/fetchproject.php", [this](const httplib::Request&,
                                                       httplib::Response& response) {
            // Blocks the request's handler until Release. A shared_future can be waited on
            // repeatedly, so later requests pass straight through once it is set.
            released_.wait();
            response.set_content(R"({"ShowAds": false, "EnableLog": true})", "application/json");
        });
        server_.Post("/vrenn/fetchadplacements.php",
                     [](const httplib::Request&, httplib::Response& response) {
                         response.set_content(R"({"Data": []})", "application/json");
                     });
        // Binding happens before the thread starts, so the port is known and BaseUrl is valid as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Release comes first: a handler still waiting on the future would keep the server from
    // finishing, and join would hang.
    ~HeldServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    // The handlers and the thread hold `this`, so the object must stay where it was built.
    HeldServer(const HeldServer&) = delete;
    HeldServer& operator=(const HeldServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Release() {
        // Setting a promise twice throws, so the flag lets a test release early and the destructor
        // release again.
        if (!releasedOnce_) release_.set_value();
        releasedOnce_ = true;
    }

  private:
    httplib::Server server_;
    std::promise<void> release_;
    // Must be declared after release_, since members are initialised in declaration order and this
    // one takes its future from that promise.
    std::shared_future<void> released_ = release_.get_future().share();
    bool releasedOnce_ = false;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(InitializerServerTest, TheSplashMayLeaveBeforeTheRepliesArrive) {
    // If an assertion below returns early, the destructor still releases the held request.
    HeldServer held;
    LogCapture capture;
    Launch(held.BaseUrl());
    runtime_.Advance(3.5f);
    ASSERT_TRUE(TestSupport::StepUntil(
        runtime_, [&] { return runtime_.FindObjectOfType<Vrenn_SplashScreen>() == nullptr; }));
    // The splash is gone while the single request is still open.
    EXPECT_EQ(initializer_->projectRecordAttempts, 1);
    EXPECT_FALSE(initializer_->projectRecordFetched);
    held.Release();
    ASSERT_TRUE(StepUntilLogged(capture, kPlacementsFetched));
    // The same instance must survive the splash's departure, or nobody would be left to apply the
    // late replies.
    EXPECT_EQ(Vrenn_Initializer::Instance(), initializer_);
    EXPECT_FALSE(VrennSettings::Instance().EnableAdvertisements);
    EXPECT_TRUE(VrennSettings::Instance().AdPlacement.empty());
    EXPECT_TRUE(CoreStarted());
}

}  // namespace
