/*
 * Feeds short JSON texts to the parser and checks which of three outcomes comes back: a list in
 * source order, an empty list, or no list at all. The test record passes its fields to a visitor
 * together with their names, and those names are what ties a JSON member to a field.
 */
#include "src/shared/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZelvoInteractive::Shared::JsonHelper;

struct Placement {
    std::string Placement;
    std::string PlacementType;
    // Starts at -1, which no JSON text here holds, so a Use that was never read cannot pass for a
    // real 0 or 1.
    int Use = -1;

    template <class V>
    void VisitFields(V& v) {
        v("Placement", Placement);
        v("PlacementType", PlacementType);
        v("Use", Use);
    }
};

TEST(JsonHelperTest, ReadsTheDataArrayInOrder) {
    auto list = JsonHelper::FromJson<Placement>(
        R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Network", "Use": 1},
                     {"Placement": "LevelFailed", "PlacementType": "Both", "Use": 0}]})");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].Placement, "MainMenu");
    EXPECT_EQ((*list)[0].PlacementType, "Network");
    EXPECT_EQ((*list)[0].Use, 1);
    EXPECT_EQ((*list)[1].Placement, "LevelFailed");
    EXPECT_EQ((*list)[1].Use, 0);
}

TEST(JsonHelperTest, EmptyDataIsAnEmptyListAndMissingDataIsNoList) {
    auto empty = JsonHelper::FromJson<Placement>(R"({"Data": []})");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(JsonHelper::FromJson<Placement>("{}").has_value());
}

TEST(JsonHelperTest, MembersMatchByExactNameAndMissingOnesKeepDefaults) {
    auto list = JsonHelper::FromJson<Placement>(
        R"({"Data": [{"placement": "MainMenu", "Use": 1, "Extra": true}]})");
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    // The JSON spells this member "placement", which does not match, so the field keeps its
    // default; the unknown Extra member is passed over.
    EXPECT_EQ((*list)[0].Placement, "");
    EXPECT_EQ((*list)[0].PlacementType, "");
    EXPECT_EQ((*list)[0].Use, 1);
}

TEST(JsonHelperTest, RepliesThatAreNoListGiveNoList) {
    // The key is matched by case too, and null, an object or a cut-off array under Data gives no
    // list.
    const char* replies[] = {
        "",
        "Sorry, project not found",
        "[1, 2, 3]",
        R"({"data": []})",
        R"({"Data": null})",
        R"({"Data": {"Placement": "MainMenu"}})",
        R"({"Data": [)",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        EXPECT_FALSE(JsonHelper::FromJson<Placement>(reply).has_value());
    }
}

}  // namespace
