// The analytics fan-out: the chain adds and starts the GameAnalytics back-end, the core
// forwards progress and house-ad events to it, and each event reaches the analytics client
// with its log line; without the back-end every forwarding does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/product-server/Store.h"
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
using Platform::IronSource::IronSourceImpressionData;
using ZelvoInteractive::Plexa::Kesh_GameAnalytics;
using ZelvoInteractive::Shared::AdTypes;
using Lines = std::vector<std::string>;

// These tests drive the analytics path of a live core and read its two outputs: the log lines
// caught by a LogCapture and the events held by the GameAnalyticsClient service of the fixture's
// runtime. Most tests begin with StartedCore(), which runs the whole chain first, and open their
// capture afterwards so that start-up lines stay out of the exact comparisons. The core's event
// methods or the network's impression event are then called directly, and the queue is read
// without stepping a frame. One test instead steps frames until the queue has been posted, and
// reads the server's table.
class AnalyticsTest : public CoreFixture {
  protected:
    GameAnalyticsClient& Client() { return runtime_.Service<GameAnalyticsClient>(); }
};

// Builds an expected house-ad event. Fields not set here keep their defaults, so a comparison with
// a queued event also checks that the back-end left those fields alone. All four parameters are
// strings, so a swapped pair would still compile.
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

// Takes the list by value, so blanking the ids leaves the client's queue as it was. Events from
// AdEvent() carry no id, and the comparison would fail on that field alone.
std::vector<AnalyticsEvent> WithoutIds(std::vector<AnalyticsEvent> events) {
    for (AnalyticsEvent& event : events)
        event.id.clear();
    return events;
}

// Picks out the impressions as copies, in queue order, so other categories in the queue don't
// affect the counts and the result doesn't depend on what the queue does later.
std::vector<AnalyticsEvent> Impressions(const std::vector<AnalyticsEvent>& events) {
    std::vector<AnalyticsEvent> impressions;
    for (const AnalyticsEvent& event : events)
        if (event.category == "impression") impressions.push_back(event);
    return impressions;
}

// The values are, in order, ad unit, ad network, country and revenue, as the assertions on the
// recorded event read them back.
const IronSourceImpressionData kImpression{"interstitial", "substitute", "ZZ", 0.0125};
// Written without the channel prefix, because KeshLines() strips it before the comparison.
constexpr const char* kImpressionLine =
    "GameAnalytics: Impression -> Ad Unit : interstitial | Ad Network : substitute | Country : "
    "ZZ | Revenue : 0.0125";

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
    // Flattens each event to its status followed by "/" and each progression name. A scene load of
    // "GamePlay" with level 2 has the status "Start" and the names "GamePlay" and "2", which gives
    // "Start/GamePlay/2".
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
    // Five calls were made above, so the window of the last five holds them all and its index 0 is
    // the first one, the start of level 3.
    EXPECT_EQ(state["queued"], 5);
    ASSERT_EQ(state["last"].size(), 5u);
    // The expected value is an ordered_json, so the order of the keys counts as well as their
    // values. The level number is stored as the string "3" inside an array.
    EXPECT_EQ(state["last"][0],
              (nlohmann::ordered_json{
                  {"category", "progression"}, {"status", "Start"}, {"progression", {"3"}}}));
}

// A display is sent as "Show" and a click as "Clicked". The ad type is mapped to a coarser name,
// for example ICON to "Banner" and NATIVEVIDEO to "OfferWall", while the SDK name keeps the exact
// kind: "zelvoad" plus the lower-case type. The promoted application's name travels as the
// placement.
TEST_F(AnalyticsTest, HouseAdEventsByKindWithTheirLines) {
    Plexa* core = StartedCore();
    LogCapture capture;
    core->CrossPromoAdDisplayed(AdTypes::VIDEO, "A");
    core->CrossPromoAdClicked(AdTypes::INTERSTITIALVIDEO, "B");
    core->CrossPromoAdDisplayed(AdTypes::ICON, "C");
    core->CrossPromoAdClicked(AdTypes::NATIVEVIDEO, "D");
    // A rewarded house ad sends nothing but still writes its line.
    core->CrossPromoAdDisplayed(AdTypes::REWARDED, "E");
    // Five calls leave four events, in call order; the exact comparison would expose an extra one
    // from the rewarded ad.
    EXPECT_EQ(WithoutIds(Client().Queued()),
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
    // The staging comes before the core is made, because the chain asks the server as soon as it
    // is initialised. Consent is stored as well, so the run fails at the exchange and doesn't
    // depend on region detection.
    Stage({"banner", "clear", "--id", "1001"});
    StoreConsent(Kesh_PrivacyConsent::kConsentGiven);
    Plexa* core = MakeCore();
    {
        // This capture lives only for the chain's run. Waiting for the failure line ensures the
        // chain has got as far as it will before the missing component is checked.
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
    // Nobody subscribed to the network's impressions: they record nothing either.
    Agent().ImpressionSuccess.Invoke(kImpression);
    EXPECT_TRUE(KeshLines(capture).empty());
    EXPECT_FALSE(Client().IsInitialized());
    EXPECT_TRUE(Client().Queued().empty());
    // The dump is null when there is no back-end, which differs from a started back-end with an
    // empty queue.
    EXPECT_TRUE(ZelvoInteractive::Plexa::DumpAnalyticsState().is_null());
}

TEST_F(AnalyticsTest, StartILRDRecordsEachImpressionOnceWithItsRevenueAndLine) {
    Plexa* core = StartedCore();
    auto* analytics = core->GetSceneObject().GetComponent<Kesh_GameAnalytics>();
    ASSERT_NE(analytics, nullptr);
    LogCapture capture;
    // Sent once before StartILRD() to show that starting analytics does not by itself subscribe to
    // impressions.
    Agent().ImpressionSuccess.Invoke(kImpression);
    EXPECT_TRUE(Impressions(Client().Queued()).empty()) << "recorded before StartILRD";
    // A second start keeps the one subscription.
    analytics->StartILRD();
    analytics->StartILRD();
    Agent().ImpressionSuccess.Invoke(kImpression);
    // Three starts or sends could have gone wrong here: the early impression must be absent, and
    // the doubled StartILRD() must not record the later one twice. Exactly one event satisfies
    // both.
    const std::vector<AnalyticsEvent> impressions = Impressions(Client().Queued());
    ASSERT_EQ(impressions.size(), 1u);
    const AnalyticsEvent& event = impressions[0];
    EXPECT_EQ(event.sdkName, "ironsource");
    EXPECT_EQ(event.adUnit, "interstitial");
    EXPECT_EQ(event.adNetwork, "substitute");
    EXPECT_EQ(event.country, "ZZ");
    EXPECT_EQ(event.revenue, 0.0125);
    EXPECT_EQ(KeshLines(capture), Lines{kImpressionLine});
    // The impression is the newest event, so it is the last entry of the dump.
    EXPECT_EQ(ZelvoInteractive::Plexa::DumpAnalyticsState()["last"].back()["revenue"], 0.0125);

    // Gone with its component: the network's later impressions record nothing.
    runtime_.DestroyNow(analytics);
    capture.Clear();
    Agent().ImpressionSuccess.Invoke(kImpression);
    EXPECT_EQ(Impressions(Client().Queued()).size(), 1u);
    EXPECT_TRUE(KeshLines(capture).empty());
}

// An impression of the substitute network, from the shown interstitial to the product
// server's table, with its revenue and its id.
TEST_F(AnalyticsTest, AnImpressionsRevenueReachesTheProductServer) {
    Plexa* core = StartedCore();
    core->GetSceneObject().GetComponent<Kesh_GameAnalytics>()->StartILRD();
    LogCapture capture;
    ASSERT_TRUE(core->ShowInterstitial(true));
    // All three conditions are needed before the table is read: the impression was logged, the
    // queue has drained, and no post is still under way. An empty queue alone could be seen while
    // the request is in flight.
    ASSERT_TRUE(StepUntil([&] {
        return capture.CountAny("GameAnalytics: Impression") == 1 && Client().Queued().empty() &&
               !Client().IsPosting();
    }));
    std::vector<ProductServer::AnalyticsEventRow> impressions;
    // Opens the server's own database file by its path, so the check covers what was stored and
    // not just what was sent.
    for (const auto& row : ProductServer::Store(server_.DbPath().string()).AnalyticsEvents())
        if (row.category == "impression") impressions.push_back(row);
    ASSERT_EQ(impressions.size(), 1u);
    const nlohmann::json stored = nlohmann::json::parse(impressions[0].event);
    EXPECT_EQ(stored["adUnit"], "interstitial");
    EXPECT_EQ(stored["adNetwork"], "substitute");
    // FastNetwork() sets only delays and the rewarded length, so the network runs with the default
    // revenue and a default-constructed settings object gives the expected value.
    EXPECT_EQ(stored["revenue"], Platform::IronSource::SubstituteSettings().impressionRevenue);
    // The id is kept twice, in the row's own column and inside the event's JSON, and the two must
    // agree.
    EXPECT_EQ(stored["id"], impressions[0].id);
    EXPECT_TRUE(Platform::GameAnalytics::IsEventId(impressions[0].id));
}

TEST_F(AnalyticsTest, TheIronSourceBackEndOnTheCoreIsCalledToo) {
    // Initialize() is not called, so the chain doesn't run: the back-end added by hand is the only
    // one here and no chain lines reach the capture.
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
