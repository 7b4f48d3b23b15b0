/*
 * Checks how promo rows become one entry per listed project plus index lists per ad kind, how
 * requests then step through an entry's creatives, and how the lists are shuffled. BuildInventory
 * fixes each entry's place by the project list, and the orders hold those places, not project ids.
 * RequestFileLinks takes the entry by reference and moves its counter, so the sequence of requests
 * inside a test matters. The last two tests use only the shuffle helpers and need no data folder.
 */
#include "src/monetisation/crosspromo/ZelvoInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "src/monetisation/crosspromo/ZelvoUtils.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace ZelvoInteractive::ZelvoAds;
using ZelvoInteractive::Shared::AdTypes;
using Ids = std::vector<int32_t>;

CrossPromoURL Row(int32_t project, AdTypes type, std::string link) {
    return {"App " + std::to_string(project), project, static_cast<int32_t>(type), std::move(link),
            "https://store.example/" + std::to_string(project)};
}

// Works on its own copy, so the caller's sequence survives. Used where the members of an order are
// fixed but their sequence is not.
Ids Sorted(Ids ids) {
    std::ranges::sort(ids);
    return ids;
}

class Inventory : public testing::Test {
  protected:
    // Members are built before this body runs, so the folder already exists when its path is
    // handed over.
    Inventory() { Engine::Files::SetDataDirectory(folder_.Path()); }
    TestSupport::TempFolder folder_{"crosspromo-inventory"};
};

TEST_F(Inventory, EntriesFollowTheProjectListAndTheirRows) {
    const std::vector<PromoText> promos = {{7, "Fly!"}, {9, "Race!"}, {7, "Again"}};
    const std::vector<CrossPromoURL> rows = {
        Row(7, AdTypes::ICON, ""),  // an empty icon link: no icon or banner order
        Row(7, AdTypes::INTERSTITIAL, "7/a.png"),
        Row(7, AdTypes::VIDEO, "7/v.shv"),
        Row(9, AdTypes::INTERSTITIAL, "9/a.png"),
        Row(9, AdTypes::ICON, "9/icon.png"),
        Row(9, AdTypes::INTERSTITIALVIDEO, "9/iv.shv"),
        Row(5, AdTypes::ICON, "5/icon.png"),  // not promoted: ignored
    };
    // Project 11 has neither a row nor a promo text and still gets an entry; project 5 has a row
    // but is not listed, so it adds none.
    const auto inventory = BuildInventory({7, 9, 11}, promos, rows);
    ASSERT_EQ(inventory.adData.size(), 3u);

    const AdData& seven = inventory.adData[0];
    EXPECT_EQ(seven.project, 7);
    EXPECT_EQ(seven.name, "App 7");
    EXPECT_EQ(seven.downloadLink, "https://store.example/7");
    EXPECT_EQ(seven.promoMessage, (std::vector<std::string>{"Fly!", "Again"}));
    // An optional compared with a string must also hold a value, so this icon link is present but
    // empty, unlike project 11's, which is absent.
    EXPECT_EQ(seven.iconFileLink, std::string());
    EXPECT_EQ(seven.interstitialFileLink, std::vector<std::string>{"7/a.png"});
    EXPECT_EQ(seven.videoFileLink, std::vector<std::string>{"7/v.shv"});
    EXPECT_EQ(seven.interstitialFileCounter, -1);

    const AdData& eleven = inventory.adData[2];  // a project without any row
    EXPECT_EQ(eleven.project, 11);
    EXPECT_TRUE(eleven.name.empty());
    EXPECT_FALSE(eleven.promoMessage.has_value());
    EXPECT_FALSE(eleven.iconFileLink.has_value());
    EXPECT_TRUE(eleven.interstitialFileLink.empty());

    const AdOrders& orders = inventory.orders;
    // Values are places in the project list: 0 is project 7, 1 is project 9.
    EXPECT_EQ(*orders.IconAds, Ids{1});
    EXPECT_EQ(*orders.BannerAds, Ids{1});
    EXPECT_EQ(Sorted(*orders.InterstitialAds), (Ids{0, 1}));
    EXPECT_EQ(Sorted(*orders.NativeAds), (Ids{0, 1}));
    EXPECT_EQ(*orders.VideoAds, Ids{0});
    EXPECT_EQ(*orders.InterstitialVideoAds, Ids{1});
    EXPECT_EQ(*orders.NativeVideoAds, Ids{1});
}

TEST_F(Inventory, LinksThatCouldLeaveTheCacheAreRefused) {
    // An accepted link is the row's own project id, one forward slash and a plain file name; each
    // entry breaks that form. The explicit length 11 keeps the bytes after the embedded null,
    // where a plain literal would end at it.
    const std::string links[] = {
        "7/../../SavedGame.json",
        "7/..",
        "../7/icon.png",
        "/etc/passwd",
        "7\\icon.png",
        "7/a\\b.png",
        std::string("7/icon\0.png", 11),
        "7/sub/icon.png",
        "8/icon.png",
        "7/",
        "icon.png",
        "07/icon.png",
    };
    for (const std::string& link : links) {
        Engine::LogCapture log;
        const auto inventory =
            BuildInventory({7}, {}, {Row(7, AdTypes::ICON, link), Row(7, AdTypes::VIDEO, link)});
        EXPECT_TRUE(inventory.orders.IconAds->empty()) << link;
        EXPECT_TRUE(inventory.orders.VideoAds->empty()) << link;
        EXPECT_TRUE(inventory.adData[0].videoFileLink.empty()) << link;
        // Two rows carry the link, and each is refused with its own warning.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "is refused"), 2) << link;
    }
    const auto fine = BuildInventory({7}, {}, {Row(7, AdTypes::ICON, "7/icon-1.png")});
    EXPECT_EQ(*fine.orders.IconAds, Ids{0});
}

TEST_F(Inventory, RequestsWalkTheProjectsCreativesInTurn) {
    auto inventory = BuildInventory(
        {7}, {},
        {Row(7, AdTypes::ICON, "7/icon.png"), Row(7, AdTypes::INTERSTITIAL, "7/a.png"),
         Row(7, AdTypes::INTERSTITIAL, "7/b.png"), Row(7, AdTypes::INTERSTITIAL, "7/c.png"),
         Row(7, AdTypes::INTERSTITIALVIDEO, "7/iv.shv")});
    AdData& ad = inventory.adData[0];
    auto links = [&](AdTypes type) {
        std::string missing;
        return RequestFileLinks(ad, type, missing).value_or(std::vector<std::string>{});
    };
    using Links = std::vector<std::string>;
    EXPECT_EQ(links(AdTypes::INTERSTITIAL), (Links{"7/a.png", "7/icon.png"}));
    EXPECT_EQ(links(AdTypes::INTERSTITIAL), (Links{"7/b.png", "7/icon.png"}));
    EXPECT_EQ(links(AdTypes::NATIVE), (Links{"7/c.png", "7/icon.png"})) << "same sequence";
    EXPECT_EQ(links(AdTypes::INTERSTITIAL), (Links{"7/a.png", "7/icon.png"})) << "wrapped";
    // The interstitial counter is shared here too: the four requests above left it at 0, 1, 2 and
    // 0 in turn, so this one moves it to 1, which is b.png.
    EXPECT_EQ(links(AdTypes::INTERSTITIALVIDEO), (Links{"7/iv.shv", "7/b.png", "7/icon.png"}));
    EXPECT_EQ(links(AdTypes::ICON), Links{"7/icon.png"});
    EXPECT_EQ(links(AdTypes::BANNER), Links{"7/icon.png"});

    std::string missing;
    EXPECT_FALSE(RequestFileLinks(ad, AdTypes::VIDEO, missing));
    EXPECT_EQ(missing, "video");
    EXPECT_FALSE(RequestFileLinks(ad, AdTypes::NATIVEVIDEO, missing));
}

TEST_F(Inventory, ProjectsLackingAFileTheKindNeedsAreNamed) {
    auto inventory = BuildInventory(
        {7}, {}, {Row(7, AdTypes::INTERSTITIAL, "7/a.png"), Row(7, AdTypes::VIDEO, "7/v.shv")});
    AdData& ad = inventory.adData[0];
    std::string missing;
    EXPECT_FALSE(RequestFileLinks(ad, AdTypes::INTERSTITIAL, missing));
    EXPECT_EQ(missing, "icon");
    // The icon is absent as well, but only the interstitial video is named.
    EXPECT_FALSE(RequestFileLinks(ad, AdTypes::INTERSTITIALVIDEO, missing));
    EXPECT_EQ(missing, "interstitial video");
    EXPECT_FALSE(RequestFileLinks(ad, AdTypes::NATIVEVIDEO, missing));
    EXPECT_EQ(missing, "icon");
    EXPECT_TRUE(RequestFileLinks(ad, AdTypes::VIDEO, missing));
}

TEST(ZelvoUtils, ShuffleIsASeededPermutation) {
    Ids ids(20);
    for (int32_t i = 0; i < 20; ++i)
        ids[static_cast<size_t>(i)] = i;
    Ids first = ids, again = ids, other = ids;
    ZelvoUtils::Shuffle(first, 4);
    ZelvoUtils::Shuffle(again, 4);
    ZelvoUtils::Shuffle(other, 5);
    EXPECT_EQ(first, again);
    // Both seeds are fixed, so these inequalities give the same result on each run.
    EXPECT_NE(first, other);
    EXPECT_NE(first, ids);
    EXPECT_EQ(Sorted(first), ids);

    Ids none;
    ZelvoUtils::Shuffle(none, 1);
    EXPECT_TRUE(none.empty());
    Ids one = {3};
    ZelvoUtils::Shuffle(one, 1);
    EXPECT_EQ(one, Ids{3});
}

TEST(ZelvoUtils, NativeVideoFollowsTheVideoOrderAfterShuffling) {
    AdOrders orders;
    *orders.VideoAds = {0, 1, 2, 3, 4, 5};
    *orders.NativeVideoAds = {4, 5};
    *orders.InterstitialAds = {0, 1, 2, 3, 4, 5};
    std::mt19937 random(1);
    ShuffleAdCounters(orders, random);
    // Compares the handles, not the contents: the {4, 5} set above is dropped, and both names lead
    // to the one shuffled list.
    EXPECT_EQ(orders.NativeVideoAds, orders.VideoAds) << "one list, not a copy";
    EXPECT_EQ(Sorted(*orders.VideoAds), (Ids{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Sorted(*orders.InterstitialAds), (Ids{0, 1, 2, 3, 4, 5}));
}

}  // namespace
