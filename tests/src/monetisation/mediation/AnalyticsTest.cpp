// The analytics fan-out: the chain adds and starts the GameAnalytics back-end, the core
// forwards progress and house-ad events to it, and each event reaches the analytics client
// with its log line; without the back-end every forwarding does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "platform/analytics/GameAnalyticsClient.h"
#include "src/monetisation/mediation/Kesh_EmptyBackEnds.h"
#include "src/monetisation/mediation/Kesh_GameAnalytics.h"
#include "src/monetisation/mediation/MediationSettingsDump.h"
#include "tests/src/monetisation/mediation/CoreTestSupport.h"

namespace {

using namespace MediationTest;
using Engine::LogCapture;
using Platform::GameAnalytics::AnalyticsEvent;
using Platform::GameAnalytics::GameAnalyticsClient;
using ZelvoInteractive::Plexa::Kesh_GameAnalytics;
using ZelvoInteractive::Shared::AdTypes;
using Lines = std::vector<std::string>;

class AnalyticsTest : public CoreFixture {
  protected:
    GameAnalyticsClient& Client() { return runtime_.Service<GameAnalyticsClient>(); }
};

AnalyticsEvent AdEvent(const std::string& action, const std::string& adType,
                       const std::string& sdkName, const std::string& placement) {
    AnalyticsEvent event;
    event.category = "ad";
    event.action = action;
    event.adType = adType;
    event.sdkName = sdkName;
    event.placement = placement;
    return event;
}

TEST_F(AnalyticsTest, TheChainStartsGameAnalyticsAndProgressEventsReachIt) {
    Plexa* core = StartedCore();
    ASSERT_NE(core->GetSceneObject().GetComponent<Kesh_GameAnalytics>(), nullptr);
    EXPECT_TRUE(Client().IsInitialized());
    LogCapture capture;
    core->LevelStartEvent(3);
    core->SceneLoadEvent("GamePlay");
    core->SceneLoadEvent("GamePlay", 2);
    core->LevelWinEvent(3);
    core->LevelFailedEvent(4);
    EXPECT_EQ(
        KeshLines(capture),
        (Lines{"GameAnalytics: Level Start -> Level : 3",
               "GameAnalytics: Scene Started -> Scene Name : GamePlay",
               "GameAnalytics: Scene Started -> Scene Name : GamePlay | Level : 2",
               "GameAnalytics: Level Win -> Level : 3", "GameAnalytics: Level Fail -> Level : 4"}));
    std::vector<std::string> sent;
    for (const AnalyticsEvent& event : Client().Queued()) {
        std::string names;
        for (const std::string& name : event.progression)
            names += "/" + name;
        sent.push_back(event.status + names);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"Start/3", "Start/GamePlay", "Start/GamePlay/2",
                                              "Complete/3", "Fail/4"}));
    // The state dump shows the count and the last five.
    const nlohmann::ordered_json state = ZelvoInteractive::Plexa::DumpAnalyticsState();
    EXPECT_EQ(state["queued"], 5);
    ASSERT_EQ(state["last"].size(), 5u);
    EXPECT_EQ(state["last"][0],
              (nlohmann::ordered_json{
                  {"category", "progression"}, {"status", "Start"}, {"progression", {"3"}}}));
}

TEST_F(AnalyticsTest, HouseAdEventsByKindWithTheirLines) {
    Plexa* core = StartedCore();
    LogCapture capture;
    core->CrossPromoAdDisplayed(AdTypes::VIDEO, "A");
    core->CrossPromoAdClicked(AdTypes::INTERSTITIALVIDEO, "B");
    core->CrossPromoAdDisplayed(AdTypes::ICON, "C");
    core->CrossPromoAdClicked(AdTypes::NATIVEVIDEO, "D");
    // A rewarded house ad sends nothing but still writes its line.
    core->CrossPromoAdDisplayed(AdTypes::REWARDED, "E");
    EXPECT_EQ(Client().Queued(),
              (std::vector<AnalyticsEvent>{
                  AdEvent("Show", "Video", "zelvoadvideo", "A"),
                  AdEvent("Clicked", "Interstitial", "zelvoadinterstitialvideo", "B"),
                  AdEvent("Show", "Banner", "zelvoadicon", "C"),
                  AdEvent("Clicked", "OfferWall", "zelvoadnativevideo", "D")}));
    EXPECT_EQ(
        KeshLines(capture),
        (Lines{"GameAnalytics: ZelvoAds [VIDEO] : Displayed -> Application Name : A Platform: "
               "Google",
               "GameAnalytics: ZelvoAds [INTERSTITIALVIDEO] : Clicked -> Application Name : B "
               "Platform: Google",
               "GameAnalytics: ZelvoAds [ICON] : Displayed -> Application Name : C Platform: "
               "Google",
               "GameAnalytics: ZelvoAds [NATIVEVIDEO] : Clicked -> Application Name : D "
               "Platform: Google",
               "GameAnalytics: ZelvoAds [REWARDED] : Displayed -> Application Name : E "
               "Platform: Google"}));
}

TEST_F(AnalyticsTest, WithoutTheBackEndEveryForwardingDoesNothing) {
    // The exchange fails, so the chain never reaches the analytics start.
    Stage({"adid", "clear", "--id", "1001"});
    Stage({"banner", "clear", "--id", "1001"});
    StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
    Plexa* core = MakeCore();
    {
        LogCapture chain;
        core->Initialize();
        ASSERT_TRUE(
            StepUntil([&] { return chain.CountAny("Mediation data is not available") > 0; }));
    }
    ASSERT_EQ(core->GetSceneObject().GetComponent<Kesh_GameAnalytics>(), nullptr);
    LogCapture capture;
    core->SceneLoadEvent("GamePlay");
    core->LevelStartEvent(1);
    core->LevelWinEvent(1);
    core->CrossPromoAdDisplayed(AdTypes::VIDEO, "A");
    EXPECT_TRUE(KeshLines(capture).empty());
    EXPECT_FALSE(Client().IsInitialized());
    EXPECT_TRUE(ZelvoInteractive::Plexa::DumpAnalyticsState().is_null());
}

TEST_F(AnalyticsTest, TheIronSourceBackEndOnTheCoreIsCalledToo) {
    Plexa* core = MakeCore();
    auto* ironSource =
        core->GetSceneObject().AddComponent<ZelvoInteractive::Plexa::Kesh_IronSourceAnalytics>();
    LogCapture capture;
    ironSource->InitializeAnalytics();
    EXPECT_EQ(KeshLines(capture), (Lines{"Setting up IronSourceAnalytics !"}));
    // Its operations are empty: forwarding through it changes nothing and logs nothing.
    capture.Clear();
    core->LevelStartEvent(2);
    EXPECT_TRUE(KeshLines(capture).empty());
}

}  // namespace
