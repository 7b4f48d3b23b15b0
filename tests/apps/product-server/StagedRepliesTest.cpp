// Admin commands change what a running server answers, so each reply the clients must
// handle can be staged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/product-server/KitErrorWords.h"
#include "tests/apps/product-server/KitRequests.h"
#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {
namespace {

class StagedReplies : public ::testing::Test {
  protected:
    std::string PostText(const std::string& path, const Fields& fields) {
        auto result = server.Post(path, fields);
        if (!result) {
            ADD_FAILURE() << "no answer from " << path;
            return {};
        }
        return result->body;
    }

    void Stage(const std::vector<std::string>& args) { ASSERT_EQ(server.Admin(args), 0); }

    ServerProcess server;
};

TEST_F(StagedReplies, RecordSwitchesReachTheRecordReply) {
    Stage({"record", "set", "--id", "1001", "--platform", "Google", "--show-ads", "off",
           "--test-ads", "false", "--campaign-type", "2", "--campaign-override", "3"});
    EXPECT_EQ(PostText("/vrenn/fetchproject.php", kRecordRequest),
              R"({"TestAds":false,"ShowAds":false,"ShowCrossPromo":true,"EnableLog":true,)"
              R"("CampaignType":2,"CampaignOverride":3})");
    // Other platforms keep their own record.
    auto apple = kRecordRequest;
    apple.back().second = "Apple";
    EXPECT_NE(PostText("/vrenn/fetchproject.php", apple).find(R"("ShowAds":true)"),
              std::string::npos);
}

TEST_F(StagedReplies, UnsyncedRecordIsAnErrorReplyAndPlacementsStillAnswer) {
    Stage({"record", "set", "--id", "1001", "--platform", "Google", "--synced", "off"});
    const std::string body = PostText("/vrenn/fetchproject.php", kRecordRequest);
    EXPECT_TRUE(HasErrorVrenn(body, false)) << body;
    EXPECT_FALSE(HasErrorVrenn(PostText("/vrenn/fetchadplacements.php", kPlacementsRequest), true));
}

TEST_F(StagedReplies, PlatformWithoutRecordIsAnErrorReply) {
    Stage({"record", "remove", "--id", "1001", "--platform", "Google"});
    EXPECT_TRUE(HasErrorVrenn(PostText("/vrenn/fetchproject.php", kRecordRequest), false));
}

TEST_F(StagedReplies, UnsyncedPlacementsAreAnErrorEvenWithoutTheWordFailed) {
    Stage({"record", "set", "--id", "1001", "--platform", "Google", "--placements-synced", "off"});
    const std::string body = PostText("/vrenn/fetchadplacements.php", kPlacementsRequest);
    EXPECT_TRUE(HasErrorVrenn(body, true)) << body;
}

TEST_F(StagedReplies, PlacementsCanBeEmptiedChangedAndNamedUnknown) {
    Stage({"placement", "clear", "--id", "1001", "--platform", "Google"});
    EXPECT_EQ(PostText("/vrenn/fetchadplacements.php", kPlacementsRequest), R"({"Data":[]})");
    Stage({"placement", "set", "--id", "1001", "--platform", "Google", "--placement",
           "LevelComplete", "--type", "CrossPromo", "--use", "0"});
    // A name the clients do not know is stored (with a warning), to test their rejection.
    Stage({"placement", "set", "--id", "1001", "--platform", "Google", "--placement", "Shop",
           "--type", "Network"});
    EXPECT_EQ(PostText("/vrenn/fetchadplacements.php", kPlacementsRequest),
              R"({"Data":[{"Placement":"LevelComplete","PlacementType":"CrossPromo","Use":0},)"
              R"({"Placement":"Shop","PlacementType":"Network","Use":1}]})");
}

TEST_F(StagedReplies, IdentifierRowsInOrderAndNoDataWhenNone) {
    Stage({"banner", "clear", "--id", "1001"});
    Stage({"adid", "clear", "--id", "1001"});
    EXPECT_EQ(PostText("/kesh/fetchServerAdIds.php", kAdIdsRequest), "No Data");
    Stage({"adid", "add", "--id", "1001", "--platform", "UDP", "--network", "ISKey", "--key",
           " key-with-blanks "});
    Stage({"banner", "add", "--id", "1001", "--platform", "Apple", "--size", "1", "--position", "1",
           "--timer", "12.5"});
    EXPECT_EQ(PostText("/kesh/fetchServerAdIds.php", kAdIdsRequest),
              R"({"Data":[{"Platform":"Apple","BannerSize":1,"BannerPosition":1,"AdTimer":12.5}]})"
              "\n"
              R"({"Data":[{"Platform":"UDP","Network":"ISKey","AdKey":" key-with-blanks "}]})");
}

TEST_F(StagedReplies, CrossPromotionOffPromotesNothing) {
    Stage({"project", "set", "--id", "1001", "--cross-promo", "off"});
    EXPECT_EQ(PostText("/zelvoads/scripts/fetchcpproject.php", kCrossPromoRequest),
              "{\"Data\":[]}\nNo Promo Message Synced");
}

TEST_F(StagedReplies, ProjectsWithoutMessagesGiveTheMarkerLine) {
    Stage({"message", "clear"});
    EXPECT_EQ(PostText("/zelvoads/scripts/fetchcpproject.php", kCrossPromoRequest),
              "{\"Data\":[{\"Id\":2001},{\"Id\":2002},{\"Id\":2003}]}\nNo Promo Message Synced");
}

TEST_F(StagedReplies, InactivePromotionLeavesTheListAndItsCreatives) {
    Stage({"promo", "set", "--id", "2002", "--active", "off"});
    EXPECT_EQ(PostText("/zelvoads/scripts/fetchcpproject.php", kCrossPromoRequest)
                  .substr(0, std::string(R"({"Data":[{"Id":2001},{"Id":2003}]})").size() + 1),
              "{\"Data\":[{\"Id\":2001},{\"Id\":2003}]}\n");
    const Fields request = {
        {"ProjectId1", "2002"}, {"Signature", kSignature}, {"Platform", "Google"}, {"Count", "1"}};
    EXPECT_EQ(PostText("/zelvoads/scripts/fetchcpadurl.php", request), R"({"Data":[]})");
}

TEST_F(StagedReplies, MessageWithLineBreakStaysOnTheMessageLine) {
    Stage({"message", "clear"});
    Stage({"message", "add", "--id", "2001", "--text", "two\nlines"});
    const std::string body = PostText("/zelvoads/scripts/fetchcpproject.php", kCrossPromoRequest);
    ASSERT_EQ(std::count(body.begin(), body.end(), '\n'), 1) << body;
    EXPECT_EQ(nlohmann::json::parse(body.substr(body.find('\n') + 1))["Data"][0]["PromoMessage"],
              "two\nlines");
}

TEST_F(StagedReplies, RegionAndBaseAddressSettings) {
    Stage({"region", "set", "--eea", "on"});
    auto region = server.Get("/getconfig/pubvendors");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->body, R"({"is_request_in_eea_or_unknown":true})");
    Stage({"baseurl", "set", "--type", "ZelvoAds", "--url", "https://cdn.example/"});
    EXPECT_EQ(PostText("/utilities/fetchBaseURLs.php",
                       {{"Signature", kSignature}, {"UrlType", "ZelvoAds"}}),
              "https://cdn.example/");
}

TEST_F(StagedReplies, ChangedSignatureReplacesTheOldOne) {
    Stage({"project", "set", "--id", "1001", "--signature", "fresh-signature"});
    EXPECT_EQ(PostText("/vrenn/fetchproject.php", kRecordRequest), "Invalid signature");
    auto fresh = kRecordRequest;
    fresh[1].second = "fresh-signature";
    EXPECT_FALSE(HasErrorVrenn(PostText("/vrenn/fetchproject.php", fresh), false));
}

TEST_F(StagedReplies, AdminRefusesBadValuesAndUnknownRows) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{"creative", "add", "--id", "2001", "--type", "2", "--file", "../outside.png"}, 2},
        {{"creative", "add", "--id", "2001", "--type", "2", "--file", "2002/theirs.png"}, 2},
        {{"creative", "add", "--id", "2001", "--type", "9", "--file", "2001/a.png"}, 2},
        {{"record", "set", "--id", "1001", "--platform", "Windows"}, 2},
        {{"record", "set", "--id", "1001", "--platform", "Google", "--show-ads", "maybe"}, 2},
        {{"record", "set", "--id", "77", "--platform", "Google"}, 1},
        {{"project", "set", "--id", "77", "--name", "ghost"}, 1},
        {{"project", "add", "--id", "1001", "--signature", "again"}, 1},
        {{"project", "add", "--id", "1003"}, 2},
        {{"placement", "list"}, 2},
        {{"project", "launch"}, 2},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.args[0] + " " + refused.args[1]);
        EXPECT_EQ(server.Admin(refused.args), refused.exitCode);
    }
    // Nothing of the refused commands reached the replies.
    EXPECT_EQ(PostText("/vrenn/fetchproject.php", kRecordRequest).find("Invalid"),
              std::string::npos);
}

}  // namespace
}  // namespace ProductServerTest
