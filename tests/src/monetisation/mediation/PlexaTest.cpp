// The mediation core's start-up chain against the real product server, its pacing and its ad
// operations on the substitute network.
#include "src/monetisation/mediation/Plexa.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/interface/PressButton.h"
#include "platform/adplaceholder/AdPlaceholder.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Kesh_AdMob.h"
#include "tests/src/monetisation/mediation/CoreTestSupport.h"

namespace {

using namespace MediationTest;
using Engine::LogCapture;
using Engine::LogLevel;
using Lines = std::vector<std::string>;
using Platform::IronSource::ShownAd;
using ZelvoInteractive::Plexa::KeshSettings;

class PlexaTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Counts the cross-promotion starts; no service comes of them.
        ZelvoInteractive::Plexa::CrossPromoService::RegisterFactory([this](Engine::SceneObject&) {
            ++crossPromoStarts_;
            return nullptr;
        });
    }
    // Serves as a result to check and, where the core never becomes initialised, as the signal
    // that the chain has got this far.
    int crossPromoStarts_ = 0;
};

TEST_F(PlexaTest, GoodReplyRunsTheWholeChainInOrder) {
    // Consent is stored before the core starts, since the chain reads it on the way and passes it
    // to the network.
    StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
    int initialised = 0;
    // Subscribed before Initialize so that the event cannot be missed, and counted so that a
    // second firing would show.
    Listen listen(Plexa::OnMediationInitialized, [&] { ++initialised; });
    LogCapture capture;
    Plexa* core = MakeCore();
    core->Initialize();
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    // The banner and interstitial requests and the banner's loaded line come after initialisation,
    // so the chain needs a little more time.
    Step(0.5f);
    const Lines expected = {"Starting Kesh initialization !",
                            "Fetching brand urls for privacy and terms of service.",
                            "Region detection not required.",
                            "Initializing Mediation!",
                            "Fetching mediation data from server !",
                            "Mediation data fetched from server !",
                            "Initialization delegates subscribed.",
                            "Initializing Additional Networks !",
                            "Initializing Analytics !",
                            "Setting up GameAnalytics !",
                            "Initializing Crosspromo!",
                            "SDK initialization successful !",
                            "Requesting Banner.",
                            "Requesting Interstitial."};
    Lines lines = KeshLines(capture);
    // Only the first 14 lines are compared, as later ad events may log more. Without this
    // assertion, shrinking to 14 could instead pad a short log with empty strings.
    ASSERT_GE(lines.size(), expected.size());
    lines.resize(expected.size());
    EXPECT_EQ(lines, expected);
    EXPECT_NE(core->AdMob(), nullptr);
    EXPECT_EQ(crossPromoStarts_, 1);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(core->ConsentGiven);
    // The key is the one for the current platform, Google, and project 1001, so it shows that the
    // server's reply reached the network.
    EXPECT_EQ(Agent().AppKey(), "demo-ISKey-Google-1001");
    EXPECT_EQ(Agent().Consent(), true);
    // The seeded banner row paces interstitials every 30 s.
    EXPECT_FLOAT_EQ(core->AdTimer(), 30.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Info,
                                 "Coinvey: Banner Ad Loaded: Network '(substitute)' eCPM '("));
    EXPECT_TRUE(core->IsBannerAvailable());
}

TEST_F(PlexaTest, ConsentAndAudienceReachTheNetworkInTheirOrder) {
    // Set before the core starts, because the audience flags are sent during the chain.
    KeshSettings::Instance().ChildDirected = true;
    // A consent still pending counts as not given: the network is told false, and do_not_sell is
    // true.
    StartedCore(Kesh_PrivacyConsent::kConsentPending);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"do_not_sell", "true"},
        {"is_child_directed", "true"},
        {"is_deviceid_optout", "true"},
        {"Google_Family_Self_Certified_SDKS", "true"},
        {"AdColony_COPPA", "true"},
        {"AdColony_APP_Child_Directed", "true"},
        {"AppLovin_AgeRestrictedUser", "true"},
        {"AdMob_TFCD", "true"},
        {"AdMob_TFUA", "true"},
        {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_G"},
        {"Meta_Mixed_Audience", "true"},
        {"Vungle_coppa", "true"},
        {"Mintegral_COPPA", "true"},
        {"Pangle_COPPA", "1"},
        {"UnityAds_coppa", "true"},
        {"Facebook_IS_CacheFlag", "ALL"},
    };
    // Compares the full list, so a missing, extra, repeated or reordered entry fails.
    EXPECT_EQ(Agent().MetaData(), expected);
    EXPECT_EQ(Agent().Consent(), false);
}

TEST_F(PlexaTest, TestModeUsesTheTestKeyAndSuite) {
    // Both switches are set before the start: they decide the key, the test-suite flag and the
    // integration check during the chain.
    ZelvoInteractive::Shared::SharedUtils::TestAds = true;
    KeshSettings::Instance().Validation = true;
    Plexa* core = StartedCore();
    // Only the form of the key is checked, eight lower-case hexadecimal digits, which is unlike
    // the server's "demo-" key.
    EXPECT_EQ(core->MediationKey().size(), 8u);
    EXPECT_EQ(core->MediationKey().find_first_not_of("0123456789abcdef"), std::string::npos);
    // The suite flag has to be the first metadata sent, ahead of the consent and audience entries.
    EXPECT_EQ(Agent().MetaData().front(),
              std::make_pair(std::string("is_test_suite"), std::string("enable")));
    EXPECT_TRUE(Agent().IntegrationValidated());
    EXPECT_TRUE(Agent().TestSuiteLaunched());
}

TEST_F(PlexaTest, FailedExchangesLeaveTheCoreUninitialisedWithTheirLines) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> staging;
        std::string signature;
        std::string line;
    } cases[] = {
        {"no data",
         {{"adid", "clear", "--id", "1001"}, {"banner", "clear", "--id", "1001"}},
         "a9f3c2e1d4b5",
         "Mediation data is not available on the server for this project!"},
        {"refused", {}, "wrong-signature", "Invalid signature"},
    };
    // The cases share one server, so the rows cleared by the first are still gone in the second. A
    // wrong signature must be reported as such even then.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& args : c.staging)
            Stage(args);
        // A fresh runtime for each case gives it its own settings, stored values and core, so
        // nothing carries over from the case before. Its content, server address and consent have
        // to be set up again before Initialize.
        Engine::Runtime runtime;
        Content::RegisterAll(runtime);
        ZelvoInteractive::Shared::ServerAddresses::Current().productServer = server_.BaseUrl();
        KeshSettings::Instance().UserSignature = c.signature;
        runtime.Service<Engine::KeyValueStore>().SetInt(Kesh_PrivacyConsent::kConsentKey, 1);
        LogCapture capture;
        Plexa* core = nullptr;
        runtime.Construct([&] { core = runtime.CreateObject("Plexa")->AddComponent<Plexa>(); });
        core->Initialize();
        // The local runtime is stepped by hand against the real clock, since the reply comes from
        // a real server; the short sleep gives it time to answer. If 30 seconds pass, the loop
        // ends and the check on the line below fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!capture.Contains(LogLevel::Info, "Coinvey: " + c.line) &&
               std::chrono::steady_clock::now() < deadline) {
            runtime.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Runs on after the failure line, so a chain that carried on regardless would have the
        // chance to show it.
        runtime.Advance(2);
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: " + c.line));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "Initializing Additional Networks !"));
        EXPECT_FALSE(core->IsInitialized());
        EXPECT_EQ(runtime.Service<IronSourceAgent>().AppKey(), "");
    }
}

TEST_F(PlexaTest, ServerDownLogsTheErrorAndStops) {
    // The server must have exited cleanly before the core starts, so that its requests find nobody
    // there.
    ASSERT_EQ(server_.Stop(SIGTERM), 0);
    StoreConsent(1);
    LogCapture capture;
    Plexa* core = MakeCore();
    core->Initialize();
    // Six lines mean that something was logged after the mediation fetch, which is the fifth, so
    // reading index 4 below is within range.
    ASSERT_TRUE(StepUntil([&] { return KeshLines(capture).size() >= 6; }));
    Step(2);
    const Lines lines = KeshLines(capture);
    EXPECT_EQ(lines[4], "Fetching mediation data from server !");
    // The brand fetch fails the same way; the request's error text is logged for both.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Mediation data fetched from server !"), 0);
    EXPECT_FALSE(core->IsInitialized());
    EXPECT_EQ(core->AdMob(), nullptr);
    EXPECT_EQ(crossPromoStarts_, 0);
}

TEST_F(PlexaTest, EmptyKeyStillStartsTheOtherNetworks) {
    // Banner rows only: the reply is data, but no platform has a key.
    Stage({"adid", "clear", "--id", "1001"});
    StoreConsent(1);
    LogCapture capture;
    Plexa* core = MakeCore();
    core->Initialize();
    // Waits for the house-ad step, because IsInitialized stays false without a key and would never
    // end the wait.
    ASSERT_TRUE(StepUntil([&] { return crossPromoStarts_ == 1; }));
    EXPECT_NE(core->AdMob(), nullptr);
    Step(1);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Info,
        "Coinvey: Mediation key is empty. Aborting initialization to fetch ids first !"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Initialization delegates subscribed."));
    EXPECT_FALSE(core->IsInitialized());
    EXPECT_FALSE(Agent().IsInitialized());
}

TEST_F(PlexaTest, ASecondCoreTakesItsObjectAway) {
    Plexa* first = MakeCore();
    MakeCore("Plexa (second)");
    // Gives the second core's removal time to take effect before the lookup by name.
    Step(0.1f);
    EXPECT_EQ(Plexa::Instance(), first);
    // The whole object is gone, not just the component on it, while the first core remains the
    // instance.
    EXPECT_EQ(runtime_.Find("Plexa (second)"), nullptr);
    EXPECT_TRUE(first->GetSceneObject().IsPersistent());
}

TEST_F(PlexaTest, PacingOfTwentySecondsRefusesAtFiveAndAcceptsAfterTwentyOfRealTime) {
    // Replaces the seeded row, which paces at 30 seconds, before the core fetches its data.
    Stage({"banner", "clear", "--id", "1001"});
    Stage({"banner", "add", "--id", "1001", "--platform", "Google", "--size", "4", "--position",
           "2", "--timer", "20"});
    Plexa* core = StartedCore();
    core->ResetAdTimer();  // restarted at a known moment, after the chain's network time
    // At this scale the 20.1 seconds stepped below are only about 0.2 seconds of game time, so a
    // gate that followed game time would still be closed at the end.
    runtime_.GetTime().timeScale = 0.01f;  // a paused game does not slow the pacing
    Step(5);
    LogCapture capture;
    EXPECT_FALSE(core->ShowInterstitial(false));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Info, "Coinvey: Cannot show interstitial before 20 seconds !"));
    // 5 + 15.1 = 20.1 seconds, just past the interval.
    Step(15.1f);
    EXPECT_TRUE(core->ShowInterstitial(false));
}

TEST_F(PlexaTest, ANewTimerReplacesTheRunningOne) {
    Plexa* core = StartedCore();
    core->ResetAdTimer();
    Step(20);
    core->ResetAdTimer();  // 30 s from now, not 10
    // If the first timer were still running it would have opened the gate 10 seconds after the
    // restart. At 15 seconds it must be closed, and at 30.1 open.
    Step(15);
    EXPECT_FALSE(core->CanShowAdFlag());
    Step(15.1f);
    EXPECT_TRUE(core->CanShowAdFlag());
}

TEST_F(PlexaTest, ForcedRequestSkipsPacingButNeedsALoadedInterstitial) {
    StoreConsent(1);
    // The core is started by hand so that the test can act right after initialisation, before the
    // first interstitial has loaded; the assertion below confirms that moment was caught.
    Plexa* core = MakeCore();
    core->Initialize();
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    LogCapture capture;
    ASSERT_FALSE(Agent().IsInterstitialReady());
    EXPECT_FALSE(core->ShowInterstitial(true));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Info, "Coinvey: Interstitial ad not available at this time."));
    ASSERT_TRUE(StepUntil([&] { return Agent().IsInterstitialReady(); }));
    // The gate is still closed here, so the show that follows succeeds only because it is forced.
    EXPECT_FALSE(core->CanShowAdFlag());
    EXPECT_TRUE(core->ShowInterstitial(true));
}

TEST_F(PlexaTest, DelayedShowReturnsAtOnceAndARepeatWhilePendingIsRefused) {
    Plexa* core = StartedCore();
    KeshSettings::Instance().AdDelay = 1.0f;
    // The result means the request was accepted, not that an ad is on screen. A second request is
    // refused while the first waits, even though it is forced too.
    EXPECT_TRUE(core->ShowInterstitial(true));
    EXPECT_FALSE(core->ShowInterstitial(true));
    // Still 0.1 seconds short of the delay: nothing is shown and the loaded interstitial has not
    // been used up.
    Step(0.9f);
    EXPECT_EQ(Agent().Shown(), ShownAd::None);
    EXPECT_TRUE(Agent().IsInterstitialReady());
    // The total is now 1.2 seconds, past the 1 second delay plus the 0.1 seconds until the opened
    // event.
    Step(0.3f);  // the network's show, then its opened event 0.1 s later
    EXPECT_EQ(Agent().Shown(), ShownAd::Interstitial);
}

TEST_F(PlexaTest, OpeningAnInterstitialClosesTheGateAndLoadsTheNext) {
    Plexa* core = StartedCore();
    KeshSettings::Instance().EnableTimer = false;
    // Restarting the timer with pacing off opens the gate at once. Turning pacing back on does not
    // close it by itself, so the unforced show below is accepted.
    core->ResetAdTimer();
    ASSERT_TRUE(core->CanShowAdFlag());  // without pacing the gate stays open...
    KeshSettings::Instance().EnableTimer = true;
    int opened = 0;
    int closed = 0;
    Listen onOpen(Plexa::OnInterstitialAdOpenEvent, [&] { ++opened; });
    Listen onClose(Plexa::OnInterstitialAdCloseEvent, [&] { ++closed; });
    ASSERT_TRUE(core->ShowInterstitial(false));
    Step(1.2f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(core->ImpressionCount, 1);
    EXPECT_FALSE(core->CanShowAdFlag());  // ...until an interstitial opens with pacing on
    // The 30 second interval restarts when the ad opens. At most 1.2 seconds have passed since, so
    // about 28.8 or more remain and the bound leaves room to spare.
    EXPECT_GT(core->PacingSecondsLeft(), 25.0);
    Step(0.3f);
    EXPECT_TRUE(Agent().IsInterstitialReady());  // the next one loaded meanwhile
    std::string error;
    // Closes the ad through its on-screen button, as a player would; the close event is expected
    // only after this.
    ASSERT_TRUE(Engine::PressButtonByName(runtime_, Platform::kAdPlaceholderClose, error)) << error;
    Step(0.1f);
    EXPECT_EQ(closed, 1);
}

TEST_F(PlexaTest, RewardedVideoOpensThenRewardsOnceWithItsPlacement) {
    Plexa* core = StartedCore();
    // Rewarded videos load on their own schedule after the start, so availability has to be waited
    // for.
    ASSERT_TRUE(StepUntil([&] { return core->IsRewardedVideoAvailable(); }));
    int opened = 0;
    int rewarded = 0;
    Listen onOpen(Plexa::OnRewardedVideoOpenEvent, [&] { ++opened; });
    Listen onReward(Plexa::OnRewardedVideoCompleteEvent, [&] { ++rewarded; });
    LogCapture capture;
    core->ShowRewardedVideo();
    Step(0.2f);
    EXPECT_EQ(opened, 1);
    // The video counts as used once it has opened.
    EXPECT_FALSE(core->IsRewardedVideoAvailable());
    Step(2.1f);
    EXPECT_EQ(rewarded, 1);
    // Runs well past the reward to show that it is not given a second time.
    Step(5);
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: Showing Rewarded Video."));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Info, "Coinvey: Rewarded Ad Completed: Network '(substitute)'"));
}

TEST_F(PlexaTest, AppPauseReachesTheNetworkOnlyOnceInitialised) {
    StoreConsent(1);
    Plexa* core = MakeCore();
    // The core exists but has not been initialised, so this pause must not be passed on to the
    // network.
    runtime_.SetAppPaused(true);
    EXPECT_FALSE(Agent().IsPaused());
    // Lifted again so that the pause after initialisation is a real change of state.
    runtime_.SetAppPaused(false);
    core->Initialize();
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    runtime_.SetAppPaused(true);
    EXPECT_TRUE(Agent().IsPaused());
    runtime_.SetAppPaused(false);
    EXPECT_FALSE(Agent().IsPaused());
}

TEST_F(PlexaTest, ARepeatedChainSubscribesOnceAndDestructionRemovesExactlyItsHandlers) {
    int others = 0;
    // A subscriber that does not belong to the core, added first, to show later that the core
    // removes its own handlers and no others.
    Agent().BannerLoaded.Add([&](const auto&) { ++others; });
    Plexa* core = StartedCore();
    core->StartMediation();
    ASSERT_TRUE(StepUntil([&] { return Agent().InitializationCompleted.Empty(); }));
    Step(0.5f);
    // One for the outside subscriber and one for the core; a chain that subscribed again on its
    // second run would make it 3.
    EXPECT_EQ(Agent().BannerLoaded.Count(), 2u);
    EXPECT_EQ(Agent().InterstitialOpened.Count(), 1u);
    EXPECT_EQ(Agent().ImpressionSuccess.Count(), 1u);
    // Destroyed at once, with no step in between, so the handlers must be gone by the time this
    // returns. The agent outlives the core, and a handler left behind would be called on a
    // destroyed object.
    runtime_.DestroyNow(&core->GetSceneObject());
    EXPECT_EQ(Plexa::Instance(), nullptr);
    EXPECT_EQ(Agent().BannerLoaded.Count(), 1u);  // the other subscriber stays
    for (size_t count : {Agent().ImpressionSuccess.Count(), Agent().BannerScreenPresented.Count(),
                         Agent().BannerLoadFailed.Count(), Agent().InterstitialReady.Count(),
                         Agent().InterstitialOpened.Count(), Agent().InterstitialClosed.Count(),
                         Agent().RewardedAvailable.Count(), Agent().RewardedOpened.Count(),
                         Agent().RewardedUnavailable.Count(), Agent().Rewarded.Count(),
                         Agent().InitializationCompleted.Count()}) {
        EXPECT_EQ(count, 0u);
    }
    // A live check besides the counts: one more banner load must reach the remaining subscriber
    // exactly once.
    const int before = others;
    Agent().loadBanner(Platform::IronSource::IronSourceBannerSize::BANNER,
                       Platform::IronSource::IronSourceBannerPosition::BOTTOM);
    Step(0.5f);
    EXPECT_EQ(others, before + 1);
}

}  // namespace
