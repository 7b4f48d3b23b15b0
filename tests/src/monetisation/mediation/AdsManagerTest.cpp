// The ads facade: placements from the project settings, the readiness guards, the rotation of
// house and network ads through the kit's save record, and the house-ad fallback, on a core
// started against the real product server and the substitute network.
#include "src/monetisation/mediation/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/interface/PressButton.h"
#include "platform/adplaceholder/AdPlaceholder.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "src/monetisation/mediation/MediationSettingsDump.h"
#include "tests/src/monetisation/mediation/CoreTestSupport.h"
#include "tests/src/monetisation/mediation/HouseAdsSupport.h"

namespace {

using namespace MediationTest;
using Engine::LogCapture;
using Engine::LogLevel;
using Lines = std::vector<std::string>;
using ZelvoInteractive::Ostrel::Controllers::GameManager;
using ZelvoInteractive::Ostrel::Controllers::SaveData;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SaveSystem;
using ZelvoInteractive::Ostrel::Settings::AdPlacements;
using ZelvoInteractive::Ostrel::Settings::VrennSettings;
using ZelvoInteractive::Plexa::AdsManager;
using ZelvoInteractive::Plexa::KeshSettings;
using ZelvoInteractive::Shared::PlacementNames;
using ZelvoInteractive::Shared::PlacementTypes;

// The lines of the game kit's log channel, without its prefix, in order.
Lines KitLines(const LogCapture& capture) {
    // Entries of every log level are kept, so a test that cares about the level has to ask the
    // capture itself.
    Lines lines;
    const std::string prefix = "Ostrel: ";
    for (const Engine::LogEntry& entry : capture.Entries()) {
        // Searching backwards from position 0 can only match at the very start, so a message that
        // merely contains the prefix later on is left out.
        if (entry.message.rfind(prefix, 0) == 0)
            lines.push_back(entry.message.substr(prefix.size()));
    }
    return lines;
}

// Written without the "Ostrel: " prefix because KitLines strips it before the comparison.
const std::string kNetwork = "Show Advertisement Called ----------> Placement Name : MainMenu";

class AdsManagerTest : public CoreFixture {
  protected:
    // The table covers each placement type and one switched-off placement. LevelFailed is left out
    // on purpose of the lookup tests: PlacementSwitches relies on its absence.
    void SetUp() override {
        CoreFixture::SetUp();
        Settings().EnableCrossPromo = true;
        Settings().AdPlacement = {
            {true, PlacementNames::MainMenu, PlacementTypes::Both},
            {true, PlacementNames::PauseScreen, PlacementTypes::Network},
            {false, PlacementNames::LevelComplete, PlacementTypes::Network},
            {true, PlacementNames::LoadingScreen, PlacementTypes::CrossPromo}};
    }
    // One shared settings object, so a switch changed in the middle of a test applies to the calls
    // that follow it.
    static VrennSettings& Settings() { return VrennSettings::Instance(); }
    RecordingHouseAds& Service() { return *houseAds_.Service(); }

    // A started core with the kit's save record behind the rotation counter.
    Plexa* ReadyCore() {
        // Consent is stored before the core starts, and the game is initialised first so that a
        // save record stands behind the rotation counter when placements are asked for.
        StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
        runtime_.Construct([] { GameManager::Instance().InitializeGame(); });
        Plexa* core = Plexa::Instance();
        core->Initialize();
        // Waiting for the banner as well gives the tests about hiding it a real one to lose.
        // EXPECT is used because the ASSERT macros cannot return from a function that yields a
        // value.
        EXPECT_TRUE(StepUntil([&] { return core->IsInitialized() && core->IsBannerAvailable(); }));
        return core;
    }

    // As a member it is set up before SetUp runs and is destroyed before the CoreFixture base, so
    // the registration does not outlive the fixture's own state.
    HouseAdsRegistration houseAds_;
};

TEST_F(AdsManagerTest, CallsWithoutAReadyCoreOnlyWarn) {
    LogCapture capture;
    AdsManager::ShowBanner(PlacementNames::MainMenu);
    // The result does not say whether an ad appeared: it is true here without any core.
    // PlacementSwitches shows false for a placement missing from the settings.
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::PauseScreen));
    EXPECT_EQ(KitLines(capture), (Lines(2, "Plexa Instance Not Available !")));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Plexa Instance Not Available !"));

    StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
    // An instance now exists but Initialize has not run, which moves the guard from "Not
    // Available" to "Not Initialized".
    MakeCore();  // not started
    capture.Clear();
    AdsManager::ShowBanner(PlacementNames::MainMenu);
    AdsManager::HideBanner();
    AdsManager::ShowMRECBanner();
    AdsManager::ShowCrosspromoIcon();
    AdsManager::SceneLoadEvent("GamePlay");
    AdsManager::LevelStartEvent(1);
    // One line for each of the six calls above, the two events included.
    EXPECT_EQ(KitLines(capture), (Lines(6, "Plexa Instance Not Initialized !")));
    EXPECT_TRUE(KeshLines(capture).empty());  // nothing reached the core
}

TEST_F(AdsManagerTest, PlacementSwitches) {
    ReadyCore();
    LogCapture capture;
    // Not in the settings.
    EXPECT_FALSE(AdsManager::ShowAds(PlacementNames::LevelFailed));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Info, "Ostrel: Placement not defined for LevelFailed in VrennSettings !"));
    // Switched off for the placement.
    capture.Clear();
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::LevelComplete));
    EXPECT_EQ(KitLines(capture), (Lines{"Ads are turned off for this Placement !"}));
    // Switched off for the project, whatever the placement says.
    Settings().EnableAdvertisements = false;
    capture.Clear();
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::PauseScreen));
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::LevelComplete));
    // LevelComplete is switched off as well, yet both lines name the project: the project switch
    // is checked before the placement's own.
    EXPECT_EQ(KitLines(capture), (Lines(2, "Ads are turned off for this Project !")));
    EXPECT_TRUE(KeshLines(capture).empty());
    // A network placement goes to the core's paced interstitial.
    Settings().EnableAdvertisements = true;
    capture.Clear();
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::PauseScreen));
    EXPECT_EQ(KitLines(capture),
              (Lines{"Show Advertisement Called ----------> Placement Name : PauseScreen"}));
    // The refusal comes from the core, which shows that the request got past the facade; too
    // little time has passed since the start for an interstitial.
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: Cannot show interstitial before 30"));
}

TEST_F(AdsManagerTest, BothRotatesHouseAndNetworkAdsAcrossARestart) {
    ReadyCore();
    Service().BecomeReady();
    std::vector<std::string> asked;
    for (int call = 0; call < 8; ++call) {
        // A new capture for each call, so the count below reflects that call alone.
        LogCapture capture;
        AdsManager::ShowAds(PlacementNames::MainMenu);
        // A house ask tries both house interstitials (refused by the closed gate) first.
        const bool house = capture.CountAny("Cannot show crosspromo interstitial") == 2;
        asked.push_back(house ? "house" : "network");
        EXPECT_EQ(KitLines(capture).back(), kNetwork);  // pacing forbids both; the fallback runs
    }
    // Calls 1 and 6 ask the house service, with four network turns between them. Calls 7 and 8 are
    // the two network turns after the second house ask, and the counter then reads 2.
    EXPECT_EQ(asked, (std::vector<std::string>{"house", "network", "network", "network", "network",
                                               "house", "network", "network"}));
    EXPECT_EQ(SaveData::Instance()->ZelvoAdsConditionalCounter, 2);
    // The counter was saved: a new launch reads it back.
    SaveData::SetInstance(std::make_shared<SaveData>());
    // The record was just replaced by a blank one, so the 2 below can only come from what was
    // saved.
    Vrenn_SaveSystem::LoadProgress();
    EXPECT_EQ(SaveData::Instance()->ZelvoAdsConditionalCounter, 2);
}

TEST_F(AdsManagerTest, WithoutCrossPromotionBothIsNetworkAndCrossPromoIsNothing) {
    ReadyCore();
    Service().BecomeReady();
    // Switched off after the service became ready, so the silence that follows is due to the
    // setting and not to a missing service.
    Settings().EnableCrossPromo = false;
    LogCapture capture;
    for (int call = 0; call < 3; ++call)
        AdsManager::ShowAds(PlacementNames::MainMenu);
    EXPECT_EQ(KitLines(capture), (Lines(3, kNetwork)));
    // Both placements skip the rotation entirely while cross promotion is off, so the counter does
    // not move.
    EXPECT_EQ(SaveData::Instance()->ZelvoAdsConditionalCounter, 0);
    capture.Clear();
    // A CrossPromo placement does not fall back to the network here: it returns true and logs
    // nothing.
    EXPECT_TRUE(AdsManager::ShowAds(PlacementNames::LoadingScreen));
    AdsManager::ShowCrosspromoIcon();
    AdsManager::ShowCrosspromoVideo();
    EXPECT_TRUE(KitLines(capture).empty());
    EXPECT_TRUE(KeshLines(capture).empty());
    EXPECT_TRUE(Service().calls.empty());
}

TEST_F(AdsManagerTest, AHouseAdHidesTheBannerAndAFallbackLeavesIt) {
    Plexa* core = ReadyCore();
    Service().BecomeReady();
    // No pacing, so the network interstitials of the fallbacks keep the gate open.
    KeshSettings::Instance().EnableTimer = false;
    core->ResetAdTimer();
    LogCapture capture;
    // Nothing downloaded: straight to the network interstitial, banner untouched.
    AdsManager::ShowAds(PlacementNames::LoadingScreen);
    // The full list is compared, so a "Hide Banner" line would fail the test as well.
    EXPECT_EQ(KitLines(capture),
              (Lines{"Show Advertisement Called ----------> Placement Name : LoadingScreen"}));
    Step(5);
    // Downloaded but the view could not be built: the same fallback.
    Service().isInterstitialAdReady = true;
    // The service still reports an interstitial as ready, but building its view fails, so the
    // failure only comes to light after it has been asked.
    Service().viewsBuild = false;
    capture.Clear();
    AdsManager::ShowAds(PlacementNames::LoadingScreen);
    EXPECT_EQ(KitLines(capture),
              (Lines{"Show Advertisement Called ----------> Placement Name : LoadingScreen"}));
    // One entry after two attempts: the first, with nothing downloaded, never reached the service.
    EXPECT_EQ(Service().calls, (std::vector<std::string>{"ShowInterstitialAd"}));
    EXPECT_EQ(capture.CountAny("Destroying Banner."), 0);
    // A house interstitial on screen: the network banner goes first.
    Service().viewsBuild = true;
    capture.Clear();
    AdsManager::ShowAds(PlacementNames::LoadingScreen);
    // The banner is hidden only once the house view has been built, as the failed attempt above
    // left it alone; the hide line comes before the show line.
    EXPECT_EQ(KitLines(capture),
              (Lines{"Hide Banner Called ---------->",
                     "Show CrossPromo Interstitial Called ----------> Placement Name : "
                     "LoadingScreen"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: Destroying Banner."));
    // The video kind comes first when one is ready.
    Service().isInterstitialVideoAdReady = true;
    capture.Clear();
    // Both house kinds are ready at this point, so the result shows which is preferred.
    // PauseScreen is a Network placement, but a direct call does not look at the placement's type.
    AdsManager::ShowHouseAdvertisement(PlacementNames::PauseScreen);
    EXPECT_EQ(KitLines(capture).back(),
              "Show CrossPromo Interstitial Video Called ----------> Placement Name : PauseScreen");
}

TEST_F(AdsManagerTest, ViewsAndEventsForwardWithTheirLines) {
    ReadyCore();
    Service().BecomeReady();
    LogCapture capture;
    // LevelFailed is not in the settings, which makes ShowAds return false, yet the banner call
    // goes through with the name as given.
    AdsManager::ShowBanner(PlacementNames::LevelFailed);
    AdsManager::ShowMRECBanner();
    AdsManager::HideMRECBanner();
    AdsManager::ShowCrosspromoIcon();
    AdsManager::HideCrosspromoIcon();
    AdsManager::ShowCrosspromoVideo();
    AdsManager::HideCrosspromoVideo();
    // The two events write no kit line, so nine calls leave the seven lines listed below.
    AdsManager::SceneLoadEvent("GamePlay");
    AdsManager::LevelStartEvent(3);
    EXPECT_EQ(
        KitLines(capture),
        (Lines{"Show Banner Called ----------> Placement Name : LevelFailed",
               "Show MREC Banner Called ----------> Placement Name : Default",
               "Hide MREC Banner Called ---------->", "Show Crosspromo Icon Called ---------->",
               "Hide Crosspromo Icon Called ---------->",
               "Show Crosspromo Video Called ---------->",
               "Hide Crosspromo Video Called ---------->"}));
    // Hiding a house view reaches the service as DestroyAd with the kind. The banner calls are
    // absent because they go to the core.
    EXPECT_EQ(Service().calls, (std::vector<std::string>{"ShowIconAd", "DestroyAd(ICON)",
                                                         "ShowVideoAd", "DestroyAd(VIDEO)"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coinvey: Showing Banner."));
}

}  // namespace

namespace {

using ZelvoInteractive::Plexa::DumpAdsState;
using Json = nlohmann::ordered_json;

TEST_F(AdsManagerTest, TheStateDumpNamesTheAdOnScreenAndItsPlacement) {
    Plexa* core = ReadyCore();
    Service().BecomeReady();
    EXPECT_TRUE(DumpAdsState()["shown"].is_null());
    // A network interstitial once the gate opens.
    Step(30.5f);
    // The passed time and a loaded interstitial are separate conditions; without the wait the
    // request could come before the network has an ad.
    ASSERT_TRUE(StepUntil([&] { return Agent().IsInterstitialReady(); }));
    AdsManager::ShowAds(PlacementNames::PauseScreen);
    // The network ad comes up some steps after the call, so the state is polled instead of read at
    // once.
    ASSERT_TRUE(StepUntil([&] { return !DumpAdsState()["shown"].is_null(); }));
    EXPECT_EQ(DumpAdsState()["shown"],
              (Json{{"kind", "Interstitial"}, {"placement", "PauseScreen"}}));
    // A house interstitial, with its own placement, until the service takes it down.
    std::string error;
    ASSERT_TRUE(Engine::PressButtonByName(runtime_, Platform::kAdPlaceholderClose, error)) << error;
    // The house part must start with no ad on screen, otherwise the next dump could still describe
    // the network one.
    ASSERT_TRUE(StepUntil([&] { return DumpAdsState()["shown"].is_null(); }));
    // Without pacing the house interstitial can follow straight after the network one; otherwise
    // the gate could refuse it.
    KeshSettings::Instance().EnableTimer = false;
    core->ResetAdTimer();
    Service().isInterstitialAdReady = true;
    AdsManager::ShowAds(PlacementNames::LoadingScreen);
    EXPECT_EQ(DumpAdsState()["shown"],
              (Json{{"kind", "HouseInterstitial"}, {"placement", "LoadingScreen"}}));
    // Taken down through the service, not the facade, and the dump follows at once without a step
    // in between.
    Service().DestroyAd(ZelvoInteractive::Shared::AdTypes::INTERSTITIAL);
    EXPECT_TRUE(DumpAdsState()["shown"].is_null());
}

}  // namespace
