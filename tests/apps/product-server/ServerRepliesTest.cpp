// Every endpoint against the seeded demo data: exact reply formats and the refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/apps/product-server/KitErrorWords.h"
#include "tests/apps/product-server/KitRequests.h"
#include "tests/apps/product-server/ServerProcess.h"

namespace ProductServerTest {
namespace {

// The request with one field replaced (or removed, for an empty value of "-").
Fields With(Fields fields, const std::string& name, const std::string& value) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->first != name) continue;
        if (value == "-") {
            fields.erase(it);
        } else {
            it->second = value;
        }
        return fields;
    }
    fields.emplace_back(name, value);
    return fields;
}

class ServerReplies : public ::testing::Test {
  protected:
    std::string PostText(const std::string& path, const Fields& fields) {
        auto result = server.Post(path, fields);
        if (!result) {
            ADD_FAILURE() << "no answer from " << path;
            return {};
        }
        EXPECT_EQ(result->status, 200) << path;
        return result->body;
    }

    ServerProcess server;
};

TEST_F(ServerReplies, ProjectRecordIsOneJsonObjectWithTheSixSwitches) {
    EXPECT_EQ(PostText("/vrenn/fetchproject.php", kRecordRequest),
              R"({"TestAds":true,"ShowAds":true,"ShowCrossPromo":true,"EnableLog":true,)"
              R"("CampaignType":0,"CampaignOverride":0})");
}

TEST_F(ServerReplies, PlacementsListEveryPlacementNameInDataWrapper) {
    EXPECT_EQ(PostText("/vrenn/fetchadplacements.php", kPlacementsRequest),
              R"({"Data":[{"Placement":"MainMenu","PlacementType":"Both","Use":1},)"
              R"({"Placement":"LevelSelection","PlacementType":"Network","Use":1},)"
              R"({"Placement":"PlayerSelection","PlacementType":"Network","Use":1},)"
              R"({"Placement":"LoadingScreen","PlacementType":"CrossPromo","Use":1},)"
              R"({"Placement":"PauseScreen","PlacementType":"Network","Use":1},)"
              R"({"Placement":"LevelComplete","PlacementType":"Both","Use":1},)"
              R"({"Placement":"LevelFailed","PlacementType":"Network","Use":1}]})");
}

TEST_F(ServerReplies, AdIdentifiersAreTwoLinesOfBannerRowsThenIdentifierRows) {
    const std::string body = PostText("/kesh/fetchServerAdIds.php", kAdIdsRequest);
    const size_t lineBreak = body.find('\n');
    ASSERT_NE(lineBreak, std::string::npos);
    EXPECT_EQ(body.find('\n', lineBreak + 1), std::string::npos) << "more than two lines";
    EXPECT_EQ(body.substr(0, lineBreak),
              R"({"Data":[{"Platform":"Google","BannerSize":4,"BannerPosition":2,"AdTimer":30.0},)"
              R"({"Platform":"Apple","BannerSize":4,"BannerPosition":2,"AdTimer":30.0},)"
              R"({"Platform":"Amazon","BannerSize":4,"BannerPosition":2,"AdTimer":30.0}]})");
    const auto ids = nlohmann::json::parse(body.substr(lineBreak + 1));
    ASSERT_EQ(ids.at("Data").size(), 39u);  // thirteen identifier kinds on three platforms
    EXPECT_EQ(ids["Data"][0].dump(),
              R"({"AdKey":"demo-ISKey-Google-1001","Network":"ISKey","Platform":"Google"})");
    for (const auto& row : ids["Data"]) {
        EXPECT_EQ(row.size(), 3u);
        EXPECT_TRUE(row.contains("Platform") && row.contains("Network") && row.contains("AdKey"));
    }
}

TEST_F(ServerReplies, PrivacyAddressesOfTheBrand) {
    EXPECT_EQ(PostText("/kesh/fetchPrivacyURL.php", kPrivacyRequest),
              R"({"PrivacyPolicy":"https://amberfall.example/privacy",)"
              R"("TOS":"https://amberfall.example/terms"})");
    EXPECT_EQ(PostText("/kesh/fetchPrivacyURL.php", With(kPrivacyRequest, "Brand", "Hollowpine")),
              R"({"PrivacyPolicy":"https://hollowpine.example/privacy",)"
              R"("TOS":"https://hollowpine.example/terms"})");
}

TEST_F(ServerReplies, BaseAddressIsThisServerSoTheAdFolderAppendsToIt) {
    const std::string body = PostText("/utilities/fetchBaseURLs.php", kBaseUrlRequest);
    EXPECT_EQ(body, server.BaseUrl());
    auto icon =
        server.Get("/" + body.substr(server.BaseUrl().size()) + "zelvoads/ads/2001/icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
}

TEST_F(ServerReplies, CrossPromoProjectsAreIdLineThenMessageLine) {
    EXPECT_EQ(PostText("/zelvoads/scripts/fetchcpproject.php", kCrossPromoRequest),
              R"({"Data":[{"Id":2001},{"Id":2002},{"Id":2003}]})"
              "\n"
              R"({"Data":[{"Project":2001,"PromoMessage":"Fly the city skies!"},)"
              R"({"Project":2001,"PromoMessage":"New missions every week."},)"
              R"({"Project":2002,"PromoMessage":"Match gems, grow your garden."},)"
              R"({"Project":2002,"PromoMessage":"Relax with 500 levels."},)"
              R"({"Project":2003,"PromoMessage":"Race through neon streets!"},)"
              R"({"Project":2003,"PromoMessage":"Tune your car and win."}]})");
}

TEST_F(ServerReplies, CreativeRowsFollowTheRequestedProjectOrder) {
    const Fields request = {{"ProjectId1", "2003"},
                            {"ProjectId2", "2002"},
                            {"Signature", kSignature},
                            {"Platform", "Apple"},
                            {"Count", "2"}};
    const auto rows =
        nlohmann::json::parse(PostText("/zelvoads/scripts/fetchcpadurl.php", request))["Data"];
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].dump(),
              R"({"AdType":1,"DownloadLink":"https://store.example/Apple/streetracer",)"
              R"("FileLink":"2003/icon.png","Name":"Street Racer","Project":2003})");
    std::vector<int> types;
    for (const auto& row : rows) {
        if (row["Project"] == 2003) types.push_back(row["AdType"]);
        EXPECT_EQ(row.size(), 5u);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 2, 2, 4, 7}));
    EXPECT_EQ(rows[5]["Project"], 2002);
}

TEST_F(ServerReplies, RegionAnswerComesFromTheSetting) {
    auto result = server.Get("/getconfig/pubvendors");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, R"({"is_request_in_eea_or_unknown":false})");
}

// Which of the clients' readers gets the reply, so that the refusal must be one it spots.
enum class Reader { RecordReply, PlacementsReply, AdIdReply, KeshReply };

struct RefusalCase {
    const char* name;
    const char* path;
    Fields fields;
    const char* sentence;
    Reader reader;
};

bool ReaderSeesError(Reader reader, const std::string& body) {
    switch (reader) {
        case Reader::RecordReply:
            return HasErrorVrenn(body, false);
        case Reader::PlacementsReply:
            return HasErrorVrenn(body, true);
        case Reader::AdIdReply:
            return IsAdIdFailure(body);
        case Reader::KeshReply:
            return HasErrorKesh(body);
    }
    return false;
}

TEST_F(ServerReplies, RefusalsAreSentencesTheClientsRecognise) {
    const Fields adUrls = {{"ProjectId1", "2001"},
                           {"ProjectId2", "2002"},
                           {"Signature", kSignature},
                           {"Platform", "Google"},
                           {"Count", "2"}};
    const std::vector<RefusalCase> cases = {
        {"record, wrong signature", "/vrenn/fetchproject.php",
         With(kRecordRequest, "Signature", "b00000000000"), "Invalid signature",
         Reader::RecordReply},
        {"record, no signature", "/vrenn/fetchproject.php", With(kRecordRequest, "Signature", "-"),
         "Invalid signature", Reader::RecordReply},
        {"record, unknown project", "/vrenn/fetchproject.php",
         With(kRecordRequest, "ProjectId", "4242"), "Project not found: Invalid ProjectId",
         Reader::RecordReply},
        {"record, project id not a number", "/vrenn/fetchproject.php",
         With(kRecordRequest, "ProjectId", "10x1"), "Invalid ProjectId", Reader::RecordReply},
        {"record, no project id", "/vrenn/fetchproject.php", With(kRecordRequest, "ProjectId", "-"),
         "Invalid ProjectId", Reader::RecordReply},
        {"record, unknown platform", "/vrenn/fetchproject.php",
         With(kRecordRequest, "Platform", "Windows"), "Invalid Platform", Reader::RecordReply},
        {"placements, wrong signature", "/vrenn/fetchadplacements.php",
         With(kPlacementsRequest, "Signature", "x"), "Invalid signature", Reader::PlacementsReply},
        {"placements, unknown project", "/vrenn/fetchadplacements.php",
         With(kPlacementsRequest, "ProjectId", "-1"), "Project not found: Invalid ProjectId",
         Reader::PlacementsReply},
        {"identifiers, wrong signature", "/kesh/fetchServerAdIds.php",
         With(kAdIdsRequest, "Signature", "a9f3c2e1d4b"), "Invalid signature", Reader::AdIdReply},
        {"identifiers, unknown project", "/kesh/fetchServerAdIds.php",
         With(kAdIdsRequest, "ProjectId", "1002"), "Project not found: Invalid ProjectId",
         Reader::AdIdReply},
        {"privacy, wrong signature", "/kesh/fetchPrivacyURL.php",
         With(kPrivacyRequest, "Signature", ""), "Invalid signature", Reader::KeshReply},
        {"privacy, unknown brand", "/kesh/fetchPrivacyURL.php",
         With(kPrivacyRequest, "Brand", "Acme"), "Invalid Brand", Reader::KeshReply},
        {"base address, wrong signature", "/utilities/fetchBaseURLs.php",
         With(kBaseUrlRequest, "Signature", "A9F3C2E1D4B5"), "Invalid signature",
         Reader::KeshReply},
        {"base address, unknown type", "/utilities/fetchBaseURLs.php",
         With(kBaseUrlRequest, "UrlType", "Other"), "Invalid UrlType", Reader::KeshReply},
        {"promoted projects, wrong signature", "/zelvoads/scripts/fetchcpproject.php",
         With(kCrossPromoRequest, "Signature", "nope"), "Invalid signature", Reader::KeshReply},
        {"promoted projects, unknown project", "/zelvoads/scripts/fetchcpproject.php",
         With(kCrossPromoRequest, "ProjectId", "99999999999"), "Invalid ProjectId",
         Reader::KeshReply},
        {"promoted projects, unknown category", "/zelvoads/scripts/fetchcpproject.php",
         With(kCrossPromoRequest, "Category", "Cooking"), "Invalid Category", Reader::KeshReply},
        {"promoted projects, no brand", "/zelvoads/scripts/fetchcpproject.php",
         With(kCrossPromoRequest, "Brand", "-"), "Invalid Brand", Reader::KeshReply},
        {"creative rows, wrong signature", "/zelvoads/scripts/fetchcpadurl.php",
         With(adUrls, "Signature", "nope"), "Invalid signature", Reader::KeshReply},
        {"creative rows, id missing for count", "/zelvoads/scripts/fetchcpadurl.php",
         With(adUrls, "ProjectId2", "-"), "Invalid ProjectId2", Reader::KeshReply},
        {"creative rows, count not a number", "/zelvoads/scripts/fetchcpadurl.php",
         With(adUrls, "Count", "two"), "Invalid Count", Reader::KeshReply},
        {"creative rows, count over the bound", "/zelvoads/scripts/fetchcpadurl.php",
         With(adUrls, "Count", "51"), "Invalid Count", Reader::KeshReply},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        const std::string body = PostText(refusal.path, refusal.fields);
        EXPECT_EQ(body, refusal.sentence);
        EXPECT_TRUE(ReaderSeesError(refusal.reader, body)) << body;
    }
}

TEST_F(ServerReplies, SignatureOfAnotherProjectDoesNotOpenThisOne) {
    ASSERT_EQ(server.Admin({"project", "add", "--id", "1002", "--signature", "other-signature"}),
              0);
    EXPECT_EQ(
        PostText("/vrenn/fetchproject.php", With(kRecordRequest, "Signature", "other-signature")),
        "Invalid signature");
    // Requests without a project id accept any stored project's signature.
    EXPECT_EQ(PostText("/utilities/fetchBaseURLs.php",
                       With(kBaseUrlRequest, "Signature", "other-signature")),
              server.BaseUrl());
}

}  // namespace
}  // namespace ProductServerTest
