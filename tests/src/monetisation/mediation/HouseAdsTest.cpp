// The core's house-ad forwarding: the service's start and readiness, the shared pacing gate,
// the deferred video and the hides, with the core started against the real product server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/monetisation/mediation/Plexa.h"
#include "tests/src/monetisation/mediation/CoreTestSupport.h"
#include "tests/src/monetisation/mediation/HouseAdsSupport.h"

namespace {

using namespace MediationTest;
using Engine::LogCapture;
using Calls = std::vector<std::string>;

class HouseAdsTest : public CoreFixture {
  protected:
    void SetUp() override { CoreFixture::SetUp(); }
    RecordingHouseAds& Service() { return *houseAds_.Service(); }
    HouseAdsRegistration houseAds_;
};

TEST_F(HouseAdsTest, TheChainStartsTheServiceOnceAndLearnsWhenItIsReady) {
    Plexa* core = StartedCore();
    EXPECT_EQ(Service().initializeCalls, 1);
    EXPECT_EQ(Service().adsInitialized.Count(), 1u);
    EXPECT_FALSE(core->IsCrossPromoInitialized());  // nudges the service once more
    EXPECT_EQ(Service().initializeCalls, 2);
    Service().BecomeReady();
    EXPECT_TRUE(core->IsCrossPromoInitialized());
    EXPECT_EQ(Service().initializeCalls, 2);
    EXPECT_TRUE(Service().adsInitialized.Empty());  // the ready handler took itself away
    // A second run of the chain finds the service there and adds no other.
    LogCapture capture;
    core->StartMediation();
    ASSERT_TRUE(StepUntil([&] {
        return capture.Contains(Engine::LogLevel::Info, "Coinvey: Initializing Analytics !");
    }));
    EXPECT_FALSE(capture.CountAny("Initializing Crosspromo!"));
    EXPECT_EQ(Service().initializeCalls, 2);
    EXPECT_EQ(houseAds_.created, 1);
}

TEST_F(HouseAdsTest, WithoutTheServiceEveryRequestIsRefusedQuietly) {
    ZelvoInteractive::Plexa::CrossPromoService::RegisterFactory({});
    LogCapture capture;
    Plexa* core = StartedCore();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info,
                                 "The cross-promotion service is not part of this build"));
    EXPECT_FALSE(core->IsCrossPromoInitialized());
    EXPECT_FALSE(core->ShowCrosspromoInterstitial());
    EXPECT_FALSE(core->ShowCrosspromoInterstitialVideo());
    EXPECT_FALSE(core->ShowCrosspromoNativeAd());
    core->ShowCrosspromoVideo();
    core->HideCrosspromoIcon();
    EXPECT_EQ(houseAds_.Service(), nullptr);
    EXPECT_FALSE(core->IsCrossPromoAdShown(ZelvoInteractive::Shared::AdTypes::INTERSTITIAL));
}

// The message names 30 seconds whatever the interval is: here the server paces every 20.
TEST_F(HouseAdsTest, AClosedGateRefusesHouseInterstitialsWithTheFixedMessage) {
    Stage({"banner", "clear", "--id", "1001"});
    Stage({"banner", "add", "--id", "1001", "--platform", "Google", "--size", "4", "--position",
           "2", "--timer", "20"});
    Plexa* core = StartedCore();
    ASSERT_FLOAT_EQ(core->AdTimer(), 20.0f);
    Service().BecomeReady();
    Service().isInterstitialAdReady = Service().isInterstitialVideoAdReady = true;
    ASSERT_FALSE(core->CanShowAdFlag());
    LogCapture capture;
    EXPECT_FALSE(core->ShowCrosspromoInterstitial());
    EXPECT_FALSE(core->ShowCrosspromoInterstitialVideo());
    const Calls refused(2, "Cannot show crosspromo interstitial before 30 seconds !");
    EXPECT_EQ(KeshLines(capture), refused);
    EXPECT_TRUE(Service().calls.empty());
    // Once the gate opens, a ready ad is shown.
    Step(20.5f);
    EXPECT_TRUE(core->ShowCrosspromoInterstitialVideo());
    EXPECT_TRUE(core->ShowCrosspromoInterstitial());
    EXPECT_EQ(Service().calls, (Calls{"ShowInterstitialVideoAd", "ShowInterstitialAd"}));
}

TEST_F(HouseAdsTest, AnInterstitialThatIsNotReadyOrNotBuiltReportsFalse) {
    Plexa* core = StartedCore();
    Service().BecomeReady();
    Step(30.5f);
    EXPECT_FALSE(core->ShowCrosspromoInterstitial());  // none downloaded
    EXPECT_TRUE(Service().calls.empty());
    Service().isInterstitialAdReady = true;
    Service().viewsBuild = false;
    EXPECT_FALSE(core->ShowCrosspromoInterstitial());  // asked, but no view came up
    EXPECT_EQ(Service().calls, (Calls{"ShowInterstitialAd"}));
}

TEST_F(HouseAdsTest, AVideoAskedForBeforeReadinessShowsOnEachDownload) {
    Plexa* core = StartedCore();
    core->ShowCrosspromoVideo();
    core->ShowCrosspromoVideoWithPosition(10, 20);  // the deferred show is the plain one
    EXPECT_TRUE(Service().calls.empty());
    EXPECT_EQ(Service().videoReady.Count(), 1u);  // one subscription, not one per request
    Service().videoReady.Invoke();
    Service().videoReady.Invoke();
    EXPECT_EQ(Service().calls, (Calls{"ShowVideoAd", "ShowVideoAd"}));
    Service().BecomeReady();
    core->ShowCrosspromoVideoWithPosition(10, 20);
    EXPECT_EQ(Service().calls.back(), "ShowVideoWithPosition(10,20)");
    // The core going away takes its subscription with it (the service stays, as it would
    // were the core removed on its own).
    runtime_.Destroy(core);
    runtime_.Step(1.0f / 60.0f);
    EXPECT_TRUE(Service().videoReady.Empty());
}

// The core's waiting video is the service's own: whatever ends the service's (its removal of
// the video kind, a change of scene) ends the core's, and hiding the video before readiness
// ends it as well.
TEST_F(HouseAdsTest, AVideoWaitingForTheServiceEndsWithTheServicesWaitOrAHide) {
    Plexa* core = StartedCore();
    core->ShowCrosspromoVideo();
    EXPECT_TRUE(Service().IsVideoShowDeferred());
    Service().CancelDeferredVideoShow();
    Service().videoReady.Invoke();
    EXPECT_TRUE(Service().calls.empty());

    core->ShowCrosspromoVideoWithPosition(10, 20);
    EXPECT_EQ(Service().videoReady.Count(), 1u);
    core->HideCrosspromoVideo();
    EXPECT_FALSE(Service().IsVideoShowDeferred());
    EXPECT_TRUE(Service().videoReady.Empty());
    Service().videoReady.Invoke();
    EXPECT_TRUE(Service().calls.empty()) << "not ready: the hide itself reaches no view";
}

TEST_F(HouseAdsTest, HidesBeforeReadinessOnlyNudgeTheService) {
    Plexa* core = StartedCore();
    const int before = Service().initializeCalls;
    core->HideCrosspromoIcon();
    core->HideCrosspromoBanner();
    core->HideCrosspromoVideo();
    core->HideCrosspromoNativeAd();
    core->HideCrosspromoNativeVideoAd();
    EXPECT_TRUE(Service().calls.empty());
    EXPECT_EQ(Service().initializeCalls, before + 5);
    Service().BecomeReady();
    core->HideCrosspromoIcon();
    core->HideCrosspromoBanner();
    core->HideCrosspromoVideo();
    core->HideCrosspromoNativeAd();
    core->HideCrosspromoNativeVideoAd();
    EXPECT_EQ(Service().calls, (Calls{"DestroyAd(ICON)", "DestroyAd(BANNER)", "DestroyAd(VIDEO)",
                                      "DestroyAd(NATIVE)", "DestroyAd(NATIVEVIDEO)"}));
}

TEST_F(HouseAdsTest, NativeViewsNeedTheirOwnReadiness) {
    Plexa* core = StartedCore();
    Service().BecomeReady();
    EXPECT_FALSE(core->ShowCrosspromoNativeAd());
    EXPECT_FALSE(core->ShowCrosspromoNativeVideoAdWithPosition(5, 6));
    EXPECT_TRUE(Service().calls.empty());
    Service().isNativeAdReady = true;
    EXPECT_TRUE(core->ShowCrosspromoNativeAdWithPosition(1, 2));
    EXPECT_FALSE(core->ShowCrosspromoNativeVideoAd());
    Service().isNativeVideoAdReady = true;
    EXPECT_TRUE(core->ShowCrosspromoNativeVideoAd());
    // No positioned native-video view: the positioned native view shows it.
    EXPECT_TRUE(core->ShowCrosspromoNativeVideoAdWithPosition(5, 6));
    core->ShowCrosspromoIcon();
    core->ShowCrosspromoBanner();
    EXPECT_EQ(Service().calls,
              (Calls{"ShowNativeAdWithPosition(1,2)", "ShowNativeVideoAd",
                     "ShowNativeAdWithPosition(5,6)", "ShowIconAd", "ShowBannerAd"}));
}

}  // namespace
