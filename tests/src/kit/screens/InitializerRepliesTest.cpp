// Reading the product server's two replies, apart from the network.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "src/kit/screens/Vrenn_Initializer.h"

namespace {

using ZelvoInteractive::Ostrel::Controllers::Vrenn_Initializer;
using ZelvoInteractive::Ostrel::Settings::AdPlacements;
using ZelvoInteractive::Shared::PlacementNames;
using ZelvoInteractive::Shared::PlacementTypes;

TEST(InitializerReplies, OnlyShowAdsFalseLeavesTheOtherSwitchesAtTheirDefaults) {
    const auto record = Vrenn_Initializer::ReadProjectRecord(R"({"ShowAds": false})");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->ShowAds);
    EXPECT_FALSE(record->TestAds);
    EXPECT_FALSE(record->ShowCrossPromo);
    EXPECT_FALSE(record->EnableLog);
    EXPECT_EQ(record->CampaignType, 0);
    EXPECT_EQ(record->CampaignOverride, 0);
}

TEST(InitializerReplies, FullRecordIsReadByExactMemberNames) {
    // Adjacent raw literals join into one JSON object before the parse. The lower-case "showads":
    // false comes after "ShowAds": true, so a reader that ignored case could end up with false and
    // fail the ShowAds check below.
    const auto record = Vrenn_Initializer::ReadProjectRecord(
        R"({"TestAds": true, "ShowAds": true, "ShowCrossPromo": true, "EnableLog": true,)"
        R"( "CampaignType": 2, "CampaignOverride": 3, "showads": false})");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->TestAds);
    EXPECT_TRUE(record->ShowAds);
    EXPECT_TRUE(record->ShowCrossPromo);
    EXPECT_TRUE(record->EnableLog);
    EXPECT_EQ(record->CampaignType, 2);
    EXPECT_EQ(record->CampaignOverride, 3);
}

TEST(InitializerReplies, ProjectRecordErrorReplies) {
    // The third reply is well-formed JSON with a readable ShowAds, yet the word "FAILED" in
    // another member is enough to reject it, in capitals as well as in lower case. "[1, 2]" parses
    // too, but it is not an object and so cannot be a record.
    for (const char* reply : {"", "Sorry, project record sync failed for platform Google",
                              R"({"ShowAds": false, "Note": "FAILED"})", "Invalid request",
                              "Signature mismatch", "<html>Bad gateway</html>", "[1, 2]"}) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(Vrenn_Initializer::ReadProjectRecord(reply));
    }
}

TEST(InitializerReplies, PlacementsInOrderWithUseAsOnOrOff) {
    // Use takes the values 1, 0 and 7 here and must come out as true, false and true: a number
    // other than 1 can still mean on.
    const auto placements = Vrenn_Initializer::ReadPlacements(
        R"({"Data": [{"Placement": "LevelComplete", "PlacementType": "Both", "Use": 1},)"
        R"( {"Placement": "MainMenu", "PlacementType": "CrossPromo", "Use": 0},)"
        R"( {"Placement": "LevelFailed", "PlacementType": "Network", "Use": 7}]})");
    ASSERT_TRUE(placements);
    // Comparing whole vectors checks length, order and each element at once, so a reader that
    // sorted or dropped entries would fail.
    const std::vector<AdPlacements> expected{
        {true, PlacementNames::LevelComplete, PlacementTypes::Both},
        {false, PlacementNames::MainMenu, PlacementTypes::CrossPromo},
        {true, PlacementNames::LevelFailed, PlacementTypes::Network},
    };
    EXPECT_EQ(*placements, expected);
}

// The placements reply is not tested for the word "failed"; an empty list is a list.
TEST(InitializerReplies, PlacementsAcceptFailedAndAnEmptyList) {
    const auto placements =
        Vrenn_Initializer::ReadPlacements(R"({"Data": [], "Note": "nothing failed"})");
    // An empty optional means a refused reply, while an optional holding an empty vector means a
    // valid list without entries. Both checks are needed to tell the two apart.
    ASSERT_TRUE(placements);
    EXPECT_TRUE(placements->empty());
}

// The first element is valid and only "Shop" is unknown. A reader that merely skipped bad elements
// would return one placement instead of nothing.
constexpr const char* kOneUnknown =
    R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": 1},)"
    R"( {"Placement": "Shop", "PlacementType": "Network", "Use": 1}]})";

TEST(InitializerReplies, PlacementsRejectedWhole) {
    // The third reply carries a valid list and is turned down only for the word "invalid" in
    // another member. The last one shows that placement names are matched with their case:
    // "mainmenu" is not MainMenu.
    const char* cases[] = {
        "",
        "Sorry, ad placements are not synced for platform Google",
        R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": 1}], "x": "invalid"})",
        R"({"Rows": []})",
        "not json",
        // One unknown name or kind rejects the list, not just its own element.
        kOneUnknown,
        R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Banner", "Use": 1}]})",
        R"({"Data": [{"Placement": "mainmenu", "PlacementType": "Network", "Use": 1}]})",
    };
    for (const char* reply : cases) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(Vrenn_Initializer::ReadPlacements(reply));
    }
}

TEST(InitializerReplies, FormsCarryTheProjectIdentityInOrder) {
    // The form builders receive at most a version string, so the project id and signature have to
    // come from the settings, which must be available before either builder is called.
    Engine::Runtime runtime;  // the shipped settings asset
    Content::RegisterAll(runtime);
    using Field = std::pair<std::string, std::string>;
    const Vrenn_Initializer::Form record = Vrenn_Initializer::ProjectRecordForm("1.2.3");
    const Vrenn_Initializer::Form expected{{"ProjectId", "1001"},
                                           {"Signature", "a9f3c2e1d4b5"},
                                           {"Version", "1.2.3"},
                                           {"Platform", "Google"}};
    EXPECT_EQ(record, expected);
    // The sizes are asserted before indexing, because reading past the end of a vector is
    // undefined.
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[2], (Field{"Version", "1.2.3"}));
    const Vrenn_Initializer::Form placements = Vrenn_Initializer::PlacementsForm();
    ASSERT_EQ(placements.size(), 3u);
    EXPECT_EQ(placements[0], record[0]);
    EXPECT_EQ(placements[1], record[1]);
    // The placements form has no Version, so Platform moves up from index 3 to index 2.
    EXPECT_EQ(placements[2], record[3]);
}

}  // namespace
