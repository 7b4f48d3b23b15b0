/*
 * Drives the ad agent through simulated time and checks which events it raises, in which order and
 * after which delay. The main fixture configures known delays and turns the agent's events into
 * words in one list; a test calls an operation, advances the runtime, then takes the list. Taking
 * it also empties it, so a check covers just the stretch since the previous one. The settings
 * tests use a second fixture that configures nothing, so that the settings can come from a
 * registered resource.
 */
#include "platform/ironsource/IronSourceAgent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/interface/PressButton.h"
#include "engine/log/Log.h"
#include "platform/adplaceholder/AdPlaceholder.h"

namespace {

using namespace Platform::IronSource;
using Engine::LogCapture;
using Engine::LogLevel;
using Events = std::vector<std::string>;

// A delay can end up to one frame late, about 0.017 s, so the time windows below leave at least
// 0.05 s on either side of the moment they expect.
constexpr float kFrame = 1.0f / 60.0f;

// Delays far apart, so each step of a test lands between two of them.
SubstituteSettings Delays() {
    // impressionRevenue and the fill stay at their defaults here. rewardedLength counts from the
    // opening, not from the show call, so a reward is due 0.25 + 5.0 = 5.25 s after
    // showRewardedVideo.
    return {.initDelay = 0.5f,
            .bannerLoadDelay = 1.0f,
            .interstitialLoadDelay = 1.5f,
            .rewardedLoadDelay = 2.0f,
            .openDelay = 0.25f,
            .rewardedLength = 5.0f};
}

// gtest builds a new fixture object for each test, so the runtime, the agent and the recorded
// events start fresh and no loaded ad carries over.
class IronSourceAgentTest : public testing::Test {
  protected:
    void SetUp() override {
        agent_.Configure(Delays());
        // Every event as a word, in the order raised.
        agent_.InitializationCompleted.Add([this] { events_.push_back("Initialized"); });
        // Recorded twice: the word keeps its place in the order of events, the data lets a test
        // look at single fields.
        agent_.ImpressionSuccess.Add([this](const IronSourceImpressionData& data) {
            events_.push_back("Impression " + data.adUnit);
            impressions_.push_back(data);
        });
        agent_.BannerLoaded.Add(
            [this](const IronSourceAdInfo&) { events_.push_back("BannerLoaded"); });
        agent_.BannerScreenPresented.Add(
            [this](const IronSourceAdInfo&) { events_.push_back("BannerPresented"); });
        // The word carries the whole error text, so a test that expects it pins both the code and
        // the description.
        agent_.BannerLoadFailed.Add([this](const IronSourceError& error) {
            events_.push_back("BannerFailed " + error.ToString());
        });
        agent_.InterstitialReady.Add(
            [this](const IronSourceAdInfo&) { events_.push_back("InterstitialReady"); });
        agent_.InterstitialOpened.Add(
            [this](const IronSourceAdInfo&) { events_.push_back("InterstitialOpened"); });
        agent_.InterstitialClosed.Add(
            [this](const IronSourceAdInfo&) { events_.push_back("InterstitialClosed"); });
        agent_.RewardedAvailable.Add(
            [this](const IronSourceAdInfo&) { events_.push_back("RewardedAvailable"); });
        agent_.RewardedOpened.Add(
            [this](const IronSourceAdInfo&) { events_.push_back("RewardedOpened"); });
        agent_.RewardedUnavailable.Add([this] { events_.push_back("RewardedUnavailable"); });
        agent_.Rewarded.Add([this](const IronSourcePlacement& placement, const IronSourceAdInfo&) {
            events_.push_back("Rewarded " + placement.placementName);
        });
    }

    // The argument is in seconds, not frames: Step(3) is three seconds, cut into frames of kFrame.
    void Step(float seconds) { runtime_.Advance(seconds, kFrame); }
    // Nothing for `quiet` seconds, then exactly `expected` within `more` seconds.
    void ExpectAfter(float quiet, float more, const Events& expected) {
        // The list must be empty on entry. An event left over from an earlier step would fail the
        // first check as if it had been raised too early.
        Step(quiet);
        EXPECT_TRUE(Take().empty()) << "raised too early";
        Step(more);
        EXPECT_EQ(Take(), expected);
    }
    // Events raised since the last call.
    Events Take() { return std::exchange(events_, {}); }
    // Returns about 0.1 s after the initialisation completed (0.6 against a delay of 0.5). The
    // automatic rewarded load runs from that completion, so it has about 1.9 s left, which is why
    // tests that want it out of the way step 2.1 s next. A failed ASSERT_EQ leaves just this
    // helper; the calling test goes on.
    void Initialise() {
        agent_.init("app-key");
        Step(0.6f);
        ASSERT_EQ(Take(), Events{"Initialized"});
    }
    // Presses the placeholder's close button by name. The result is returned as well as checked,
    // so that a caller can stop its test with ASSERT_TRUE when there was nothing to press.
    bool Close() {
        std::string error;
        const bool pressed =
            Engine::PressButtonByName(runtime_, Platform::kAdPlaceholderClose, error);
        EXPECT_TRUE(pressed) << error;
        return pressed;
    }

    // Must stay declared before agent_: members are initialised in order of declaration, and the
    // reference is taken from this runtime.
    Engine::Runtime runtime_;
    IronSourceAgent& agent_ = runtime_.Service<IronSourceAgent>();
    Events events_;
    std::vector<IronSourceImpressionData> impressions_;
};

TEST_F(IronSourceAgentTest, InitCompletesAfterItsDelayInRealTimeThenARewardedVideoLoads) {
    // The network knows nothing of the game's time scale (the consent dialogue's 0.001).
    runtime_.GetTime().timeScale = 0.001f;
    // At a time scale of 0.001 the 0.55 s stepped below are only 0.00055 s of game time, so a
    // delay counted in game time would not end within this test.
    agent_.init("app-key");
    EXPECT_EQ(agent_.AppKey(), "app-key");
    EXPECT_TRUE(Take().empty());  // never from inside the operation
    ExpectAfter(0.45f, 0.1f, Events{"Initialized"});
    EXPECT_TRUE(agent_.IsInitialized());
    EXPECT_FALSE(agent_.isRewardedVideoAvailable());
    // About 0.05 s have passed since the completion, so this window covers roughly 1.95 to 2.15 s
    // after it, around the load delay of 2.0 s.
    ExpectAfter(1.9f, 0.2f, Events{"RewardedAvailable"});
    EXPECT_TRUE(agent_.isRewardedVideoAvailable());
}

TEST_F(IronSourceAgentTest, OperationsBeforeInitialisationAreRefused) {
    LogCapture capture;
    agent_.loadInterstitial();
    agent_.loadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    agent_.launchTestSuite();
    // Longer than the banner delay of 1.0 s and the interstitial delay of 1.5 s, so a refused load
    // that was merely postponed would show up in the list.
    Step(3);
    EXPECT_EQ(Take(),
              Events{"BannerFailed code: 508, description: The network is not initialised"});
    EXPECT_FALSE(agent_.IsInterstitialReady());
    EXPECT_FALSE(agent_.TestSuiteLaunched());
    // All three calls are logged, but only the banner load also raises a failure event.
    EXPECT_EQ(capture.Count(LogLevel::Info, "before the initialisation completed"), 3);
}

// Consent, metadata and the integration check are accepted before init; the test suite is launched
// after it because it is refused earlier. The metadata is compared as a list, so its order of
// entry counts too.
TEST_F(IronSourceAgentTest, RecordsWhatTheCoreTellsIt) {
    agent_.setConsent(false);
    agent_.setMetaData("do_not_sell", "false");
    agent_.setMetaData("is_child_directed", "false");
    agent_.validateIntegration();
    Initialise();
    agent_.launchTestSuite();
    agent_.onApplicationPause(true);
    EXPECT_EQ(agent_.Consent(), false);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"do_not_sell", "false"}, {"is_child_directed", "false"}};
    EXPECT_EQ(agent_.MetaData(), expected);
    EXPECT_TRUE(agent_.IntegrationValidated());
    EXPECT_TRUE(agent_.TestSuiteLaunched());
    EXPECT_TRUE(agent_.IsPaused());
    agent_.onApplicationPause(false);
    EXPECT_FALSE(agent_.IsPaused());
}

TEST_F(IronSourceAgentTest, BannerLoadsThenShowsAndHidingKeepsItLoaded) {
    Initialise();
    agent_.loadBanner(IronSourceBannerSize::SMART, IronSourceBannerPosition::TOP);
    // Ends about 1.1 s after Initialise, well before the automatic rewarded video arrives, so no
    // foreign event gets into the lists of this test.
    ExpectAfter(0.9f, 0.2f, Events{"BannerLoaded"});
    agent_.displayBanner();
    // Presenting takes no open delay: one frame is enough for both events and for the placeholder
    // object to be in the scene.
    Step(kFrame);
    EXPECT_EQ(Take(), (Events{"BannerPresented", "Impression banner"}));
    Engine::SceneObject* view = runtime_.Find("AdPlaceholder (Banner)");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsPersistent());
    EXPECT_TRUE(agent_.IsBannerDisplayed());
    // A banner strip has nothing to close: it goes with hideBanner.
    EXPECT_EQ(view->FindChild("Panel/AdPlaceholderClose"), nullptr);

    agent_.hideBanner();
    Step(kFrame);
    EXPECT_EQ(runtime_.Find("AdPlaceholder (Banner)"), nullptr);
    EXPECT_TRUE(agent_.IsBannerLoaded());
    // Shown again without a second loadBanner. Each presentation counts as an impression of its
    // own, so both events come once more.
    agent_.displayBanner();
    Step(kFrame);
    EXPECT_EQ(Take(), (Events{"BannerPresented", "Impression banner"}));
}

TEST_F(IronSourceAgentTest, AnImpressionTellsItsAdAndTheRevenueOfTheSettings) {
    SubstituteSettings settings = Delays();
    settings.impressionRevenue = 0.0125;
    // Replaces the settings of SetUp while keeping its delays, so the steps below still fit: 1.6 s
    // for the load of 1.5 s and 0.3 s for the opening of 0.25 s.
    agent_.Configure(settings);
    Initialise();
    agent_.loadInterstitial();
    Step(1.6f);
    agent_.showInterstitial();
    Step(0.3f);
    // The events are not compared here, because the automatic rewarded video becomes available at
    // about the same time as the interstitial opens.
    ASSERT_EQ(impressions_.size(), 1u);
    EXPECT_EQ(impressions_[0].adUnit, "interstitial");
    EXPECT_EQ(impressions_[0].adNetwork, "substitute");
    EXPECT_EQ(impressions_[0].country, "ZZ");
    EXPECT_DOUBLE_EQ(impressions_[0].revenue, 0.0125);
}

TEST_F(IronSourceAgentTest, ANewBannerLoadReplacesTheOneRunning) {
    Initialise();
    agent_.loadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
    Step(0.5f);
    agent_.loadBanner(IronSourceBannerSize::LARGE, IronSourceBannerPosition::BOTTOM);
    // The first load would have ended 0.5 s after the second call, inside the quiet 0.7 s. The
    // second ends 1.0 s after its own call, inside the window from 0.7 to 1.1 s, and a single
    // event shows that the first was dropped.
    ExpectAfter(0.7f, 0.4f, Events{"BannerLoaded"});
}

// Every row builds its own runtime and agent, so nothing loaded under one fill can be mistaken for
// the result of another.
TEST_F(IronSourceAgentTest, FillDecidesWhatArrives) {
    struct Case {
        AdFill fill;
        Events events;
    } cases[] = {
        {AdFill::All, {"RewardedAvailable", "BannerLoaded", "InterstitialReady"}},
        {AdFill::NoBanner,
         {"RewardedAvailable", "BannerFailed code: 509, description: No ads to show",
          "InterstitialReady"}},
        // Without a fill the interstitial simply never arrives.
        {AdFill::NoInterstitial, {"RewardedAvailable", "BannerLoaded"}},
        {AdFill::None,
         {"RewardedUnavailable", "BannerFailed code: 509, description: No ads to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AdFillName(c.fill));
        Engine::Runtime runtime;
        IronSourceAgent& agent = runtime.Service<IronSourceAgent>();
        agent.Configure(Delays());
        agent.SetFill(c.fill);
        Events events;
        agent.RewardedAvailable.Add(
            [&](const IronSourceAdInfo&) { events.push_back("RewardedAvailable"); });
        agent.RewardedUnavailable.Add([&] { events.push_back("RewardedUnavailable"); });
        agent.BannerLoaded.Add([&](const IronSourceAdInfo&) { events.push_back("BannerLoaded"); });
        agent.BannerLoadFailed.Add([&](const IronSourceError& error) {
            events.push_back("BannerFailed " + error.ToString());
        });
        agent.InterstitialReady.Add(
            [&](const IronSourceAdInfo&) { events.push_back("InterstitialReady"); });
        agent.init("key");
        runtime.Advance(0.6f, kFrame);
        // Rewarded at 2 s after init, banner at 1 s and interstitial at 1.5 s after these.
        runtime.Advance(1.0f, kFrame);
        // The order of the expected events follows from the times since init: the initialisation
        // ends at 0.5 s, the rewarded video is due at 2.5 s, the banner at 1.6 + 1.0 = 2.6 s and
        // the interstitial at 1.6 + 1.5 = 3.1 s.
        agent.loadBanner(IronSourceBannerSize::BANNER, IronSourceBannerPosition::BOTTOM);
        agent.loadInterstitial();
        // Goes on long after the last load is due. As the lists are compared whole, a failure
        // reported a second time in these seconds would fail the row.
        runtime.Advance(10.0f, kFrame);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(agent.isRewardedVideoAvailable(), c.fill != AdFill::None);
    }
}

TEST_F(IronSourceAgentTest, InterstitialOpensAfterItsDelayAndClosesWithItsPlaceholder) {
    Initialise();
    // Lets the automatic rewarded load finish first, so that its event stays out of the
    // interstitial's lists below.
    Step(2.1f);
    ASSERT_EQ(Take(), Events{"RewardedAvailable"});
    agent_.loadInterstitial();
    agent_.loadInterstitial();  // one load answers both
    Step(1.6f);
    EXPECT_EQ(Take(), Events{"InterstitialReady"});
    agent_.showInterstitial();
    // The loaded ad is used up by the show call itself, before the placeholder opens 0.25 s later.
    EXPECT_FALSE(agent_.IsInterstitialReady());
    ExpectAfter(0.2f, 0.1f, Events{"InterstitialOpened", "Impression interstitial"});
    EXPECT_EQ(agent_.Shown(), ShownAd::Interstitial);
    Step(30);  // stays until closed
    EXPECT_TRUE(Take().empty());
    ASSERT_TRUE(Close());
    Step(kFrame);
    EXPECT_EQ(Take(), Events{"InterstitialClosed"});
    EXPECT_EQ(agent_.Shown(), ShownAd::None);
    EXPECT_EQ(runtime_.Find("AdPlaceholder (Interstitial)"), nullptr);
}

TEST_F(IronSourceAgentTest, ShowingWithNothingLoadedRaisesNothingAndSaysSo) {
    Initialise();
    LogCapture capture;
    agent_.showInterstitial();
    // Far beyond the open delay of 0.25 s, so an interstitial that opened late would be in the
    // list.
    Step(10);  // the rewarded video loads meanwhile
    EXPECT_EQ(Take(), Events{"RewardedAvailable"});
    EXPECT_EQ(capture.Count(LogLevel::Info, "showInterstitial: no interstitial is loaded"), 1);
    EXPECT_EQ(agent_.Shown(), ShownAd::None);
}

TEST_F(IronSourceAgentTest, RewardedVideoGrantsAfterItsLengthAndReloadsByItself) {
    Initialise();
    Step(2.1f);
    ASSERT_EQ(Take(), Events{"RewardedAvailable"});
    agent_.showRewardedVideo();
    // Used up at the show call, so a second show cannot reuse the same video.
    EXPECT_FALSE(agent_.isRewardedVideoAvailable());
    Step(0.3f);
    EXPECT_EQ(Take(), (Events{"RewardedOpened", "Impression rewarded_video"}));
    // Opened about 0.25 s after the show; the reward follows 5 s after that.
    ExpectAfter(4.8f, 0.3f, Events{"Rewarded DefaultRewardedVideo"});
    // The reward comes while the placeholder is still on screen: being rewarded and being closed
    // are separate steps, and the first does not cause the second.
    EXPECT_EQ(agent_.Shown(), ShownAd::RewardedVideo);  // the player closes it
    ASSERT_TRUE(Close());
    // The next load starts at the closing. Had it started at the opening, it would have ended
    // about 2.25 s after the show call, inside the quiet stretch before the reward.
    ExpectAfter(1.9f, 0.2f, Events{"RewardedAvailable"});
    EXPECT_TRUE(agent_.isRewardedVideoAvailable());
}

TEST_F(IronSourceAgentTest, RewardedVideoClosedBeforeItsEndGrantsNothing) {
    Initialise();
    Step(2.1f);
    Take();
    agent_.showRewardedVideo();
    // The video opened at 0.25 s, so it is closed 1.75 s into its 5 s.
    Step(2.0f);
    ASSERT_EQ(Take(), (Events{"RewardedOpened", "Impression rewarded_video"}));
    LogCapture capture;
    ASSERT_TRUE(Close());
    // Covers the 3.25 s that were left of the closed video, so a late reward would appear beside
    // the reload.
    Step(10);
    EXPECT_EQ(Take(), Events{"RewardedAvailable"});
    EXPECT_EQ(capture.Count(LogLevel::Info, "closed before its end; no reward"), 1);
    // The next video's length counts from its own start.
    agent_.showRewardedVideo();
    // Had the 1.75 s already watched been carried over, the reward would come at 0.25 + 3.25 = 3.5
    // s, within this step. Counted afresh it is due at 5.25 s, within the next one, which ends at
    // 5.5 s.
    Step(4.0f);
    EXPECT_EQ(Take(), (Events{"RewardedOpened", "Impression rewarded_video"}));
    Step(1.5f);
    EXPECT_EQ(Take(), Events{"Rewarded DefaultRewardedVideo"});
}

TEST_F(IronSourceAgentTest, OneFullScreenAdAtATime) {
    Initialise();
    Step(2.1f);
    agent_.loadInterstitial();
    Step(1.6f);
    ASSERT_EQ(Take(), (Events{"RewardedAvailable", "InterstitialReady"}));
    agent_.showInterstitial();
    // Called before the interstitial has opened: the screen is taken from the show call on, not
    // from the opening.
    agent_.showRewardedVideo();
    Step(1);
    EXPECT_EQ(Take(), (Events{"InterstitialOpened", "Impression interstitial"}));
    // The refused show did not use up the loaded video.
    EXPECT_TRUE(agent_.isRewardedVideoAvailable());
}

TEST_F(IronSourceAgentTest, PlaceholderOutlivesASceneLoad) {
    // An empty scene, so a placeholder found after the load must have been carried over from
    // before.
    runtime_.Scenes().Register("Next", [](Engine::Runtime&) {});
    Initialise();
    agent_.loadInterstitial();
    Step(1.6f);
    agent_.showInterstitial();
    Step(0.3f);
    ASSERT_TRUE(runtime_.Scenes().Load("Next"));
    Step(kFrame);
    EXPECT_EQ(agent_.Shown(), ShownAd::Interstitial);
    Take();
    ASSERT_TRUE(Close());
    Step(kFrame);
    EXPECT_EQ(Take(), Events{"InterstitialClosed"});
}

class SubstituteSettingsTest : public testing::Test {
  protected:
    // The agent already exists when a test registers the asset, so these tests rely on the
    // settings being read at first use and not when the service is created. Call this before any
    // getter.
    void Author(const std::string& json) {
        runtime_.Resources().RegisterValue(SubstituteSettings::kResourcePath,
                                           std::make_shared<Engine::TextResource>(json));
    }
    Engine::Runtime runtime_;
    IronSourceAgent& agent_ = runtime_.Service<IronSourceAgent>();
};

TEST_F(SubstituteSettingsTest, AssetSetsFillAndDelaysAndBadValuesFallBack) {
    Author(R"({"fill": "no-banner", "initDelay": 2, "openDelay": -1, "rewardedLength": "long",)"
           R"( "impressionRevenue": -0.5})");
    // Must exist before the first getter, as reading the asset is what logs the warnings.
    LogCapture capture;
    EXPECT_EQ(agent_.Fill(), AdFill::NoBanner);
    EXPECT_DOUBLE_EQ(agent_.Settings().impressionRevenue, SubstituteSettings().impressionRevenue);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "impressionRevenue"), 1);
    // A valid value survives beside invalid ones: each setting falls back by itself, and the asset
    // is not rejected as a whole.
    EXPECT_FLOAT_EQ(agent_.Settings().initDelay, 2.0f);
    EXPECT_FLOAT_EQ(agent_.Settings().openDelay, SubstituteSettings().openDelay);
    EXPECT_FLOAT_EQ(agent_.Settings().rewardedLength, SubstituteSettings().rewardedLength);
    // Still one warning after several getters, so the asset is not parsed again on each call.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "openDelay"), 1);
}

TEST_F(SubstituteSettingsTest, FillOverrideWinsOverTheAssetWhenEverSet) {
    Author(R"({"fill": "none"})");
    agent_.SetFill(AdFill::NoInterstitial);
    EXPECT_EQ(agent_.Fill(), AdFill::NoInterstitial);
    // Configure replaces the settings, the fill among them, but the override is kept apart from
    // these and still wins.
    agent_.Configure(SubstituteSettings());
    EXPECT_EQ(agent_.Fill(), AdFill::NoInterstitial);
}

// The second asset lacks its closing brace. Its "none" must not count, although it can be read
// before the error. An unknown value is a warning, an unreadable asset an error.
TEST_F(SubstituteSettingsTest, UnknownFillOrBrokenAssetMeansEverythingFills) {
    struct Case {
        const char* asset;
        const char* logged;
        LogLevel level;
    } cases[] = {{R"({"fill": "some"})", "fill \"some\"", LogLevel::Warning},
                 {R"({"fill": "none")", "not a JSON object", LogLevel::Error}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        Engine::Runtime runtime;
        runtime.Resources().RegisterValue(SubstituteSettings::kResourcePath,
                                          std::make_shared<Engine::TextResource>(c.asset));
        LogCapture capture;
        EXPECT_EQ(runtime.Service<IronSourceAgent>().Fill(), AdFill::All);
        EXPECT_EQ(capture.Count(c.level, c.logged), 1);
    }
}

TEST(AdFillNames, ReadOnlyTheFourFlagValues) {
    for (AdFill fill : {AdFill::All, AdFill::None, AdFill::NoInterstitial, AdFill::NoBanner}) {
        EXPECT_EQ(ParseAdFill(AdFillName(fill)), fill);
    }
    // The round trip above would pass with any consistent spelling; this line pins the one that an
    // asset uses.
    EXPECT_EQ(ParseAdFill("no-interstitial"), AdFill::NoInterstitial);
    EXPECT_FALSE(ParseAdFill("All").has_value());
    EXPECT_FALSE(ParseAdFill("").has_value());
}

}  // namespace
