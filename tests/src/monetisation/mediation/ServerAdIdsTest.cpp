// The identifier exchange against the real product server on loopback, its replies staged
// with the server's admin commands.
#include "src/monetisation/mediation/ServerAdIds.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/analytics/GameAnalyticsSettings.h"
#include "src/monetisation/mediation/KeshSettings.h"
#include "tests/apps/product-server/ServerProcess.h"
#include "tests/src/monetisation/mediation/ServerExchangeSupport.h"

namespace {

using namespace ZelvoInteractive;
using Plexa::BannerData;
using Plexa::BannerSizes;
using Plexa::KeshSettings;
using Plexa::ServerAdIdsOutcome;
using Shared::Platforms;

// A Google build whose authored values differ from everything the server sends.
constexpr const char* kAuthored = R"({
    "UserSignature": "a9f3c2e1d4b5", "Platform": 0,
    "EnableTimer": false, "TimerValue": 20, "BannerSize": 1, "BannerPosition": 1,
    "MEDKEY_Google": "authored-g-key", "MEDKEY_Amazon": "authored-z-key",
    "MEDKEY_Apple": "authored-a-key",
    "AdmobIDs_Google": {"AppID": "authored-g-app",
        "AdUnits": {"BannerId": "authored-g-banner", "InterstitialId": "authored-g-inter"}},
    "AdmobIDs_Apple": {"AppID": "authored-a-app", "AdUnits": {"BannerId": "authored-a-banner"}},
    "GameAnalyticsIDs_Google": {"GameKey": "authored-gk", "SecretKey": "authored-sk"}
})";

// A test first stages rows through the admin helpers, then calls Exchange(), which fetches and
// applies them, and finally reads KeshSettings. Rows staged after Exchange() have no effect on the
// result. Googletest builds a new fixture for each test, so each one has its own ServerProcess.
class ServerAdIdsTest : public MediationTest::ExchangeFixture {
  protected:
    void SetUp() override {
        // Port 0 is taken to mean that the server did not come up. A fatal failure in SetUp()
        // makes googletest skip the test body, so no exchange is tried against a dead address.
        ASSERT_NE(server_.Port(), 0);
        Author(kAuthored);
    }

    // A non-zero exit code from the admin command fails the test at once, rather than surfacing
    // later as a puzzling mismatch in the settings. The helper returns void because the ASSERT
    // macros require it.
    void Stage(const std::vector<std::string>& args) { ASSERT_EQ(server_.Admin(args), 0); }
    // The demo project comes with rows of both kinds, so a test that wants just its own must
    // remove both lists. With nothing added afterwards the server answers that it has no data, as
    // NoDataChangesNothing relies on.
    void ClearRows() {
        Stage({"adid", "clear", "--id", "1001"});
        Stage({"banner", "clear", "--id", "1001"});
    }
    // The key travels as one element of the argument list, so blanks and tabs around it reach the
    // server intact; the trimming test depends on that. Call order matters as well, because a
    // later row for the same field wins.
    void AddId(const std::string& platform, const std::string& network, const std::string& key) {
        Stage({"adid", "add", "--id", "1001", "--platform", platform, "--network", network, "--key",
               key});
    }
    // std::to_string writes a double with six decimals, so a timer of 45 is passed as "45.000000"
    // and is expected back as 45.0f.
    void AddBanner(const std::string& platform, int size, int position, double timer) {
        Stage({"banner", "add", "--id", "1001", "--platform", platform, "--size",
               std::to_string(size), "--position", std::to_string(position), "--timer",
               std::to_string(timer)});
    }
    Plexa::ServerAdIdsResult Exchange() { return ExchangeWith(server_.BaseUrl()); }

    ProductServerTest::ServerProcess server_;
};

// Builds the key the seeded rows carry: Demo("ISKey", "Google") gives "demo-ISKey-Google-1001".
// Having network, platform and project in the text means a value stored in the wrong field or
// under the wrong platform cannot match.
std::string Demo(const std::string& network, const std::string& platform) {
    return "demo-" + network + "-" + platform + "-1001";
}

// Needs no server, since it checks the pairs before they are encoded and sent. A UDP build must
// report its own name, even though received UDP rows are stored in the Amazon fields.
TEST(ServerAdIdsForm, SendsSignatureProjectAndPlatformNameInOrder) {
    SharedTest::SharedDataSnapshot snapshot;
    Engine::Runtime runtime;
    Shared::SharedUtils::ProjectID = 1001;
    KeshSettings::Instance().UserSignature = "sig";
    KeshSettings::SetPlatform(Platforms::UDP);
    // A vector of pairs, not a map, so the comparison fails if the order changes. The numeric
    // project id appears as text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Signature", "sig"}, {"ProjectId", "1001"}, {"Platform", "UDP"}};
    EXPECT_EQ(Plexa::ServerAdIdsForm(), expected);
}

// Runs on the seeded rows without staging anything. The authored build is Google, so the getters
// are expected to return the Google values, while the fields of the other platforms are filled
// from the same reply.
TEST_F(ServerAdIdsTest, SeededReplyFillsKeysAdMobAnalyticsAndBannerValues) {
    const Plexa::ServerAdIdsResult result = Exchange();
    ASSERT_EQ(result.outcome, ServerAdIdsOutcome::Applied) << result.message;
    EXPECT_EQ(result.message, "Mediation data fetched from server !");
    const KeshSettings& s = KeshSettings::Instance();
    EXPECT_EQ(s.MEDKEY_Google, Demo("ISKey", "Google"));
    EXPECT_EQ(s.MEDKEY_Amazon, Demo("ISKey", "Amazon"));
    EXPECT_EQ(s.MEDKEY_Apple, Demo("ISKey", "Apple"));
    EXPECT_EQ(KeshSettings::GetMediationKey(), Demo("ISKey", "Google"));
    EXPECT_EQ(KeshSettings::GetAdmobAppID(), Demo("AdmobAppId", "Google"));
    // No Amazon record is authored, so this one must have been created from the reply. The
    // assertion is fatal because the next line reads through the optional.
    ASSERT_TRUE(s.AdmobIDs_Amazon.has_value());
    EXPECT_EQ(s.AdmobIDs_Amazon->AdUnits.MrecId, Demo("AdmobMrecid", "Amazon"));
    const Plexa::AdMobAdUnits units = *KeshSettings::GetAdmobAdUnits();
    EXPECT_EQ(units.BannerId, Demo("AdmobBannerid", "Google"));
    EXPECT_EQ(units.InterstitialId, Demo("AdmobInterstitialid", "Google"));
    EXPECT_EQ(units.RewardedVideoId, Demo("AdmobRewardedid", "Google"));
    EXPECT_EQ(units.AppOpenId, Demo("AdmobAppOpenid", "Google"));
    EXPECT_EQ(units.NativeId, Demo("AdmobNativeid", "Google"));
    EXPECT_EQ(units.MrecId, Demo("AdmobMrecid", "Google"));
    EXPECT_EQ(
        s.GameAnalyticsIDs_Apple,
        KeshSettings::GameAnalyticsIDs(Demo("GAGameKey", "Apple"), Demo("GASecretKey", "Apple")));
    // Pacing was authored as off with an interval of 20; both the switch and the interval now come
    // from the server.
    EXPECT_TRUE(KeshSettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(KeshSettings::GetAdTimer(), 30.0f);
    EXPECT_EQ(s.BannerSize, BannerSizes::SMART);
    EXPECT_EQ(KeshSettings::GetBannerPosition(), KeshSettings::IronSourceBannerPosition::BOTTOM);

    // The analytics client reports under Android (Google's keys) and iOS (Apple's keys).
    const auto& analytics = runtime_.Service<Platform::GameAnalytics::GameAnalyticsSettings>();
    // Fatal because the entries are read by index below. Their order is part of the expectation:
    // Android first, then iOS.
    ASSERT_EQ(analytics.Platforms().size(), 2u);
    EXPECT_EQ(analytics.Platforms()[0].platform,
              Platform::GameAnalytics::AnalyticsPlatform::Android);
    EXPECT_EQ(analytics.Platforms()[0].gameKey, Demo("GAGameKey", "Google"));
    EXPECT_EQ(analytics.Platforms()[0].secretKey, Demo("GASecretKey", "Google"));
    EXPECT_EQ(analytics.Platforms()[1].platform, Platform::GameAnalytics::AnalyticsPlatform::iOS);
    EXPECT_EQ(analytics.Platforms()[1].gameKey, Demo("GAGameKey", "Apple"));
    EXPECT_TRUE(analytics.UsesBuildNumber());
}

// Separates two effects of banner rows that are easily taken for one: switching pacing on, and
// setting the interval. The identifier rows stay seeded, so the exchange itself succeeds as usual.
TEST_F(ServerAdIdsTest, BannerRowsOnlyForAppleOnAGoogleBuild) {
    Stage({"banner", "clear", "--id", "1001"});
    AddBanner("Apple", 1, 1, 45);
    ASSERT_EQ(Exchange().outcome, ServerAdIdsOutcome::Applied);
    const KeshSettings& s = KeshSettings::Instance();
    // Any banner row turns pacing on; only this build's row sets the interval.
    EXPECT_TRUE(KeshSettings::IsAdTimerEnabled());
    // Still the authored 20; Apple's 45 must not leak into a Google build.
    EXPECT_FLOAT_EQ(KeshSettings::GetAdTimer(), 20.0f);
    EXPECT_EQ(s.banner_Apple, (BannerData{"Apple", 1, 1, 45.0f}));
    EXPECT_EQ(s.banner_Google, BannerData());
    // The empty Google row zeroes size and position; the size getter reads 0 as SMART.
    EXPECT_EQ(static_cast<int>(s.BannerSize), 0);
    EXPECT_EQ(static_cast<int>(s.BannerPosition), 0);
    // The getter returns a reference to a shared size object, so the addresses are compared: it
    // has to be that very SMART object, not an equal copy.
    EXPECT_EQ(&KeshSettings::GetBannerSize(), &Platform::IronSource::IronSourceBannerSize::SMART);
}

TEST_F(ServerAdIdsTest, UdpRowFillsAmazonWhileAUdpBuildUsesGooglesKey) {
    // Has to come before the exchange, because the platform name goes into the form and also
    // decides which received values the getters and banner fields use.
    KeshSettings::SetPlatform(Platforms::UDP);
    ClearRows();
    // Size 3 and timer 12 differ from the authored 1 and 20, so the checks below would notice if a
    // UDP build took over Google's row.
    AddBanner("Google", 3, 1, 12);
    AddId("UDP", "ISKey", "udp-key");
    AddId("UDP", "AdmobAppId", "udp-app");
    AddId("Google", "ISKey", "google-key");
    ASSERT_EQ(Exchange().outcome, ServerAdIdsOutcome::Applied);
    const KeshSettings& s = KeshSettings::Instance();
    EXPECT_EQ(s.Amazon_IDs.ISKey, "udp-key");
    EXPECT_EQ(s.MEDKEY_Amazon, "udp-key");
    // Google's key is returned although the reply held a UDP key, which went to MEDKEY_Amazon
    // instead. Changing the storage of UDP rows therefore does not change what a UDP build runs
    // with.
    EXPECT_EQ(KeshSettings::GetMediationKey(), "google-key");
    // UDP builds have no AdMob identifiers, though the Amazon record was filled.
    EXPECT_EQ(s.AdmobIDs_Amazon->AppID, "udp-app");
    EXPECT_EQ(KeshSettings::GetAdmobAppID(), "");
    EXPECT_FALSE(KeshSettings::GetAdmobAdUnits().has_value());
    // ...and keep their authored banner values and interval; the row still turns pacing on.
    EXPECT_EQ(s.BannerSize, BannerSizes::LARGE);
    EXPECT_EQ(KeshSettings::GetBannerPosition(), KeshSettings::IronSourceBannerPosition::TOP);
    EXPECT_FLOAT_EQ(KeshSettings::GetAdTimer(), 20.0f);
    EXPECT_TRUE(KeshSettings::IsAdTimerEnabled());
}

// The received record keeps the raw text, and trimming happens on the way into the fields the game
// uses. There the mediation key, the AdMob application identifier and both analytics keys lose
// surrounding blanks and tabs, while ad unit identifiers are copied as they are.
TEST_F(ServerAdIdsTest, KeysAreTrimmedButUnitIdentifiersAreNot) {
    ClearRows();
    AddId("Google", "ISKey", "  spaced-key \t");
    AddId("Google", "AdmobAppId", " spaced-app ");
    AddId("Google", "AdmobBannerid", " spaced-banner ");
    AddId("Google", "GAGameKey", " gk ");
    AddId("Google", "GASecretKey", "\tsk ");
    ASSERT_EQ(Exchange().outcome, ServerAdIdsOutcome::Applied);
    const KeshSettings& s = KeshSettings::Instance();
    EXPECT_EQ(s.Google_IDs.ISKey, "  spaced-key \t");  // kept as received
    EXPECT_EQ(s.MEDKEY_Google, "spaced-key");
    EXPECT_EQ(KeshSettings::GetAdmobAppID(), "spaced-app");
    EXPECT_EQ(KeshSettings::GetAdmobAdUnits()->BannerId, " spaced-banner ");
    EXPECT_EQ(s.GameAnalyticsIDs_Google, KeshSettings::GameAnalyticsIDs("gk", "sk"));
}

// An Apple row stands between the two Google ones, so the rule is last row per platform and field:
// "second" replaces "first", and "apple" is untouched.
TEST_F(ServerAdIdsTest, LaterRowForTheSameFieldWins) {
    ClearRows();
    AddId("Google", "ISKey", "first");
    AddId("Apple", "ISKey", "apple");
    AddId("Google", "ISKey", "second");
    ASSERT_EQ(Exchange().outcome, ServerAdIdsOutcome::Applied);
    EXPECT_EQ(KeshSettings::GetMediationKey(), "second");
    EXPECT_EQ(KeshSettings::GetMediationKey_Apple(), "apple");
}

// Sends just two Google identifiers, so everything else shows what happens to a field without a
// row. AdMob records fall back to their authored values, but keys and banner values do not.
TEST_F(ServerAdIdsTest, WhatTheReplyLeavesOutKeepsOrBlanksAsTheRulesSay) {
    ClearRows();
    AddId("Google", "AdmobAppId", "server-app");
    AddId("Google", "AdmobInterstitialid", "server-inter");
    ASSERT_EQ(Exchange().outcome, ServerAdIdsOutcome::Applied);
    const KeshSettings& s = KeshSettings::Instance();
    // A unit the reply leaves empty keeps the authored one.
    EXPECT_EQ(s.AdmobIDs_Google->AdUnits.BannerId, "authored-g-banner");
    EXPECT_EQ(s.AdmobIDs_Google->AdUnits.InterstitialId, "server-inter");
    // A platform without an application identifier keeps its whole authored record.
    EXPECT_EQ(s.AdmobIDs_Apple->AppID, "authored-a-app");
    EXPECT_EQ(s.AdmobIDs_Apple->AdUnits.BannerId, "authored-a-banner");
    // Neither authored nor sent, so the record stays absent instead of becoming an empty one.
    EXPECT_FALSE(s.AdmobIDs_Amazon.has_value());
    // Keys are always the server's: empty without a row.
    EXPECT_EQ(s.MEDKEY_Google, "");
    EXPECT_EQ(s.MEDKEY_Apple, "");
    // The authored pair "authored-gk" and "authored-sk" is blanked, unlike the AdMob identifiers
    // above.
    EXPECT_EQ(s.GameAnalyticsIDs_Google, KeshSettings::GameAnalyticsIDs());
    // No banner rows: pacing stays as authored, banner values come from the empty row.
    EXPECT_FALSE(KeshSettings::IsAdTimerEnabled());
    // The authored size 1 has become 0 even though the reply had no banner row at all.
    EXPECT_EQ(static_cast<int>(s.BannerSize), 0);
}

TEST_F(ServerAdIdsTest, NoDataChangesNothing) {
    ClearRows();
    const std::string before = Snapshot();
    const Plexa::ServerAdIdsResult result = Exchange();
    EXPECT_EQ(result.outcome, ServerAdIdsOutcome::NoData);
    EXPECT_EQ(result.message, "Mediation data is not available on the server for this project!");
    EXPECT_EQ(Snapshot(), before);
}

// The server's text contains "Invalid" with its capital, which is what makes it a FailureReply.
TEST_F(ServerAdIdsTest, RefusedSignatureIsAFailureReplyLoggedAsItCame) {
    KeshSettings::Instance().UserSignature = "not-the-signature";
    // Taken after the signature is altered; an earlier snapshot would differ because of the test's
    // own change.
    const std::string before = Snapshot();
    const Plexa::ServerAdIdsResult result = Exchange();
    EXPECT_EQ(result.outcome, ServerAdIdsOutcome::FailureReply);
    EXPECT_EQ(result.message, "Invalid signature");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ServerAdIdsTest, ServerDownChangesNothingAndGivesTheErrorText) {
    // The address is read while the server is up, so the request later goes to a port where nobody
    // answers any more.
    const std::string address = server_.BaseUrl();
    // Stopping must finish, and with exit code 0, before the exchange starts; otherwise the
    // request could still be served.
    ASSERT_EQ(server_.Stop(SIGTERM), 0);
    const std::string before = Snapshot();
    const Plexa::ServerAdIdsResult result = ExchangeWith(address);
    EXPECT_EQ(result.outcome, ServerAdIdsOutcome::RequestFailed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
