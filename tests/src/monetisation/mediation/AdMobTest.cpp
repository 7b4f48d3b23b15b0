// The AdMob adapter on the substitute client, started by the core's chain against the real
// product server: the rectangle that stays hidden until the core shows it, the app-open ad at
// the first load and after a stay in the background, the "npa" extra, the test units and the
// ads-off switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface/PressButton.h"
#include "platform/adclock/AdKitClock.h"
#include "platform/adplaceholder/AdPlaceholder.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/Kesh_AdMob.h"
#include "src/monetisation/mediation/MediationSettingsDump.h"
#include "tests/src/monetisation/mediation/CoreTestSupport.h"

namespace {

using namespace MediationTest;
using Engine::LogCapture;
using Platform::AdMob::AdFormat;
using ZelvoInteractive::Plexa::Kesh_AdMob;
using ZelvoInteractive::Plexa::KeshSettings;

class AdMobTest : public CoreFixture {
  protected:
    void SetUp() override {
        CoreFixture::SetUp();
        AdMobClient().SetFill(true);
    }

    // A started core whose adapter has loaded its rectangle and shown its first app-open ad.
    Kesh_AdMob& StartedAdMob(int consent = Kesh_PrivacyConsent::kConsentGiven) {
        Plexa* core = StartedCore(consent);
        Kesh_AdMob* admob = core->AdMob();
        EXPECT_NE(admob, nullptr);
        EXPECT_TRUE(StepUntil([&] {
            return admob->mrecBannerView && admob->mrecBannerView->IsLoaded() && admob->appOpenAd &&
                   admob->appOpenAd->IsOnScreen();
        }));
        return *admob;
    }

    // Closes the full-screen placeholder on screen.
    void CloseFullScreenAd() {
        std::string error;
        ASSERT_TRUE(Engine::PressButtonByName(runtime_, Platform::kAdPlaceholderClose, error))
            << error;
        Step(0.1f);
    }

    // The app in the background for `hours` of wall clock.
    void Background(double hours) {
        runtime_.SetAppPaused(true);
        runtime_.Service<Platform::AdKitClock>().Advance(hours * 3600);
        runtime_.SetAppPaused(false);
    }

    // The "npa" extra of every request of a run that starts the adapter and asks for each
    // format once more: the rectangle, the app-open ad, an interstitial, a rewarded video and
    // a banner (an extra of another name shows as "other").
    std::vector<std::string> NpaValues(int consent) {
        Kesh_AdMob& admob = StartedAdMob(consent);
        admob.RequestInterstitial();
        admob.RequestRewardedVideo();
        admob.RequestBanner();
        std::vector<std::string> values;
        for (const auto& request : AdMobClient().Requests()) {
            const auto& extras = request.request.extras;
            values.push_back(extras.size() == 1 && extras[0].first == "npa" ? extras[0].second
                                                                            : "other");
        }
        EXPECT_EQ(values.size(), 5u);
        return values;
    }

    int Requests(AdFormat format) {
        int n = 0;
        for (const auto& request : AdMobClient().Requests())
            if (request.format == format) ++n;
        return n;
    }
};

TEST_F(AdMobTest, ARectangleShownWhileLoadingIsHiddenByTheLoadHandler) {
    // A slow rectangle, still loading once the core is up.
    AdMobClient().Configure({.initDelay = 0.1f, .loadDelay = 3.0f});
    Plexa* core = StartedCore();
    Kesh_AdMob* admob = core->AdMob();
    ASSERT_TRUE(StepUntil([&] { return admob->mrecBannerView != nullptr; }));
    ASSERT_TRUE(admob->mrecBannerView->IsLoading());
    LogCapture capture;
    core->ShowMRECBanner();
    EXPECT_EQ(KeshLines(capture).front(), "Showing MREC Banner.");
    ASSERT_TRUE(StepUntil([&] { return admob->mrecBannerView->IsLoaded(); }));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Coinvey: AdMob: MREC Banner ad loaded."));
    EXPECT_FALSE(admob->mrecBannerView->IsVisible());
    // Shown once loaded, it stays; hidden, it goes.
    core->ShowMRECBanner();
    EXPECT_TRUE(admob->mrecBannerView->IsVisible());
    EXPECT_EQ(ZelvoInteractive::Plexa::DumpAdsState()["mrec"],
              (nlohmann::ordered_json{{"loaded", true}, {"visible", true}}));
    core->HideMRECBanner();
    EXPECT_FALSE(admob->mrecBannerView->IsVisible());
}

TEST_F(AdMobTest, TheAppOpenAdShowsAtFirstLoadAndAStaleOneIsReplaced) {
    Kesh_AdMob& admob = StartedAdMob();
    EXPECT_EQ(ZelvoInteractive::Plexa::DumpAdsState()["shown"]["kind"], "AppOpen");
    CloseFullScreenAd();
    // Closing asks for the next one, which waits for the next return to the foreground.
    ASSERT_TRUE(StepUntil([&] { return admob.appOpenAd != nullptr; }));
    EXPECT_FALSE(admob.appOpenAd->IsOnScreen());
    EXPECT_TRUE(admob.IsAppOpenAdAvailable());
    // One hour away: the loaded ad shows on return.
    LogCapture capture;
    Background(1);
    EXPECT_EQ(KeshLines(capture), (std::vector<std::string>{"AdMob: App State is Background",
                                                            "AdMob: App State is Foreground"}));
    ASSERT_TRUE(StepUntil([&] { return admob.appOpenAd->IsOnScreen(); }));
    CloseFullScreenAd();
    ASSERT_TRUE(StepUntil([&] { return admob.appOpenAd && !admob.appOpenAd->IsOnScreen(); }));
    // Five hours away: the ad has expired, so a new one is asked for and none shows.
    const int before = Requests(AdFormat::AppOpen);
    capture.Clear();
    Background(5);
    EXPECT_FALSE(admob.IsAppOpenAdAvailable());
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Info, "Coinvey: AdMob: Requesting App Open ad."));
    EXPECT_EQ(Requests(AdFormat::AppOpen), before + 1);
    Step(1);
    EXPECT_FALSE(admob.appOpenAd && admob.appOpenAd->IsOnScreen());
}

// Without consent every request carries "npa" = "1"; with it, "0".
TEST_F(AdMobTest, WithoutConsentEveryRequestAsksForNonPersonalisedAds) {
    EXPECT_EQ(NpaValues(0), std::vector<std::string>(5, "1"));
}

TEST_F(AdMobTest, WithConsentEveryRequestAllowsPersonalisedAds) {
    EXPECT_EQ(NpaValues(Kesh_PrivacyConsent::kConsentGiven), std::vector<std::string>(5, "0"));
}

TEST_F(AdMobTest, TestModeOnGoogleUsesTestUnitsForTheRectangleAndAppOpenOnly) {
    ZelvoInteractive::Shared::SharedUtils::TestAds = true;
    Kesh_AdMob& admob = StartedAdMob();
    ASSERT_EQ(KeshSettings::GetPlatform(), ZelvoInteractive::Shared::Platforms::Google);
    const auto live = KeshSettings::GetAdmobAdUnits();
    ASSERT_TRUE(live.has_value());
    EXPECT_EQ(admob.adUnits.MrecId, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(admob.adUnits.AppOpenId, "ca-app-pub-3940256099942544/3419835294");
    EXPECT_EQ(admob.adUnits.InterstitialId, live->InterstitialId);
    // The adapter's copy: the settings keep their live units.
    EXPECT_NE(live->MrecId, admob.adUnits.MrecId);
    admob.RequestInterstitial();
    const auto& requests = AdMobClient().Requests();
    EXPECT_EQ(requests.back().unit, live->InterstitialId);
}

TEST_F(AdMobTest, WithAdsOffNoRectangleOrAppOpenButInterstitialsAndRewardedLoad) {
    ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().EnableAdvertisements = false;
    LogCapture capture;
    StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
    Plexa* core = MakeCore();
    core->Initialize();  // no network interstitial comes with ads off
    ASSERT_TRUE(StepUntil([&] { return core->IsInitialized(); }));
    Kesh_AdMob* admob = core->AdMob();
    ASSERT_NE(admob, nullptr);
    ASSERT_TRUE(StepUntil([&] { return capture.CountAny("AdMob: Initialization complete.") > 0; }));
    Step(1);
    admob->ShowAppOpenAd();
    admob->IsMRECAvailable();
    admob->RequestInterstitial();
    admob->RequestRewardedVideo();
    ASSERT_TRUE(StepUntil([&] { return admob->interstitialAd && admob->rewardedAd; }));
    EXPECT_EQ(Requests(AdFormat::MediumRectangle), 0);
    EXPECT_EQ(Requests(AdFormat::AppOpen), 0);
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Info, "Coinvey: AdMob: Interstitial ad loaded."));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Coinvey: AdMob: Rewarded ad loaded."));
}

// A rewarded video reports its reward with the amount as written and asks for the next one;
// a closed interstitial tells the core and loads the next.
TEST_F(AdMobTest, RewardedAndInterstitialAdsReportToTheCore) {
    Kesh_AdMob& admob = StartedAdMob();
    CloseFullScreenAd();
    int rewarded = 0;
    int closed = 0;
    Listen onReward(Plexa::OnRewardedVideoCompleteEvent, [&] { ++rewarded; });
    Listen onClose(Plexa::OnInterstitialAdCloseEvent, [&] { ++closed; });
    admob.RequestRewardedVideo();
    admob.RequestInterstitial();
    ASSERT_TRUE(StepUntil([&] { return admob.rewardedAd && admob.interstitialAd; }));
    const int rewardedRequests = Requests(AdFormat::Rewarded);
    LogCapture capture;
    admob.ShowRewardedVideo();
    ASSERT_TRUE(StepUntil([&] { return rewarded == 1; }));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info,
                                 "Coinvey: AdMob: Rewarded ad granted a reward: 1"));
    EXPECT_EQ(Requests(AdFormat::Rewarded), rewardedRequests + 1);
    CloseFullScreenAd();
    admob.ShowInterstitial();
    ASSERT_TRUE(StepUntil([&] { return admob.interstitialAd->IsOnScreen(); }));
    const int interstitialRequests = Requests(AdFormat::Interstitial);
    CloseFullScreenAd();
    ASSERT_TRUE(StepUntil([&] { return closed == 1; }));
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Info, "Coinvey: AdMob: Interstitial ad closed."));
    EXPECT_EQ(Requests(AdFormat::Interstitial), interstitialRequests + 1);
}

}  // namespace
