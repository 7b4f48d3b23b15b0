/*
 * Turns rows of promotion data into the list of promoted projects and the orders in which each ad
 * type goes through them, then picks the files one ad needs. BuildInventory first filters the rows
 * and empties refused links, then fills one AdData per project and enters its index into the
 * orders. ShuffleAdCounters mixes those orders afterwards. RequestFileLinks works on a single
 * AdData and steps the counters stored in it, so repeated requests go round the project's files.
 */
#include "src/monetisation/crosspromo/ZelvoInventory.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "src/monetisation/crosspromo/HouseAdCache.h"
#include "src/monetisation/crosspromo/ZelvoUtils.h"
#include "src/shared/AdTypes.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

using Shared::AdTypes;

// The row holds a plain number, so a value outside the enum simply matches no type and the row
// enters no order.
bool IsType(const CrossPromoURL& row, AdTypes type) {
    return row.AdType == static_cast<int32_t>(type);
}

// The rows of the promoted projects, each refused file link emptied (and reported once), so
// that from here on a non-empty link is one that may be requested and cached.
std::vector<CrossPromoURL> CheckedRows(const std::vector<CrossPromoURL>& rows,
                                       const std::vector<int32_t>& projects) {
    std::vector<CrossPromoURL> checked;
    // Taken by value because the link may be emptied below while the caller's rows stay as they
    // are.
    for (CrossPromoURL row : rows) {
        if (std::ranges::find(projects, row.Project) == projects.end()) continue;
        // The reason used when the link passes the project check but has no path in the cache; the
        // project check gets the string to put in its own reason.
        std::string why = "it leaves the cache folder";
        if (!row.FileLink.empty() &&
            !(HouseAdCache::IsProjectFileLink(row.FileLink, row.Project, &why) &&
              HouseAdCache::PathOf(row.FileLink))) {
            Engine::Log::Warning("House ads: the file link \"" + row.FileLink + "\" of project " +
                                 std::to_string(row.Project) + " is refused (" + why +
                                 "); it is never downloaded");
            // Only the link goes. The row stays, since as a project's first row it may still
            // supply the name and download link.
            row.FileLink.clear();
        }
        checked.push_back(std::move(row));
    }
    return checked;
}

std::vector<std::string> LinksOfType(const std::vector<CrossPromoURL>& rows, int32_t project,
                                     AdTypes type) {
    std::vector<std::string> links;
    for (const CrossPromoURL& row : rows) {
        if (row.Project == project && IsType(row, type) && !row.FileLink.empty())
            links.push_back(row.FileLink);
    }
    return links;
}

// Keeps a project with several files of one type from taking several turns: three interstitial
// rows give one entry in the order and three links to go round.
void AddOnce(const OrderList& order, int32_t index) {
    if (std::ranges::find(*order, index) == order->end()) order->push_back(index);
}

// Run once per project. The name and download link come from this row alone, while the link lists
// are gathered from all rows of the project, so later rows need not add to them.
void FillFromFirstRow(AdData& ad, const CrossPromoURL& row, const std::vector<PromoText>& promos,
                      const std::vector<CrossPromoURL>& rows) {
    ad.name = row.Name;
    ad.downloadLink = row.DownloadLink;
    std::vector<std::string> messages;
    for (const PromoText& promo : promos) {
        if (promo.Project == ad.project) messages.push_back(promo.PromoMessage);
    }
    // Without a matching promo text the value AdData started with is kept.
    if (!messages.empty()) ad.promoMessage = std::move(messages);
    ad.interstitialFileLink = LinksOfType(rows, ad.project, AdTypes::INTERSTITIAL);
    ad.videoFileLink = LinksOfType(rows, ad.project, AdTypes::VIDEO);
    ad.interstitialVideoLink = LinksOfType(rows, ad.project, AdTypes::INTERSTITIALVIDEO);
}

// Puts the project into the orders its row serves.
void AddToOrders(AdOrders& orders, AdData& ad, const CrossPromoURL& row, int32_t index) {
    if (IsType(row, AdTypes::ICON)) {
        // Each icon row overwrites the last one, even with an empty link, which is why TakeIcon
        // tests for empty as well as for unset.
        ad.iconFileLink = row.FileLink;
        if (!row.FileLink.empty()) {
            AddOnce(orders.IconAds, index);
            AddOnce(orders.BannerAds, index);
        }
    } else if (IsType(row, AdTypes::INTERSTITIAL) && !row.FileLink.empty()) {
        AddOnce(orders.InterstitialAds, index);
        AddOnce(orders.NativeAds, index);
    } else if (IsType(row, AdTypes::VIDEO) && !row.FileLink.empty()) {
        AddOnce(orders.VideoAds, index);
    } else if (IsType(row, AdTypes::INTERSTITIALVIDEO) && !row.FileLink.empty()) {
        AddOnce(orders.InterstitialVideoAds, index);
        AddOnce(orders.NativeVideoAds, index);
    }
}

}  // namespace

// Keeps the order of the given projects. A project without rows still gets an entry, but stays out
// of all orders.
Inventory BuildInventory(const std::vector<int32_t>& projects, const std::vector<PromoText>& promos,
                         const std::vector<CrossPromoURL>& rows) {
    Inventory inventory;
    const std::vector<CrossPromoURL> checked = CheckedRows(rows, projects);
    for (const int32_t project : projects) {
        // Taken before the entry is added, so it is the position the new entry will have; the
        // orders refer to projects by this index, and adData must not be reordered later.
        const auto index = static_cast<int32_t>(inventory.adData.size());
        // The reference is used only within this pass, as adding the next entry may move the
        // elements.
        AdData& ad = inventory.adData.emplace_back();
        ad.project = project;
        bool first = true;
        for (const CrossPromoURL& row : checked) {
            if (row.Project != project) continue;
            if (first) FillFromFirstRow(ad, row, promos, checked);
            first = false;
            AddToOrders(inventory.orders, ad, row, index);
        }
    }
    return inventory;
}

// Draws one number from 0 to 9 and gives each shuffle its own offset from it: a draw of 4 passes 5
// for the icons and up to 10 for the native ads.
void ShuffleAdCounters(AdOrders& orders, std::mt19937& random) {
    const int32_t base = std::uniform_int_distribution<int32_t>(0, 9)(random);
    ZelvoUtils::Shuffle(*orders.IconAds, base + 1);
    ZelvoUtils::Shuffle(*orders.BannerAds, base + 2);
    ZelvoUtils::Shuffle(*orders.InterstitialAds, base + 3);
    ZelvoUtils::Shuffle(*orders.InterstitialVideoAds, base + 4);
    ZelvoUtils::Shuffle(*orders.VideoAds, base + 5);
    ZelvoUtils::Shuffle(*orders.NativeAds, base + 6);
    // Native videos follow the order of the video ads, which matches RequestFileLinks taking their
    // file from the video links.
    orders.NativeVideoAds = orders.VideoAds;
}

namespace {

// Steps a creative counter and takes the link it then points at.
bool TakeNext(const std::vector<std::string>& list, int32_t& counter, const char* what,
              std::vector<std::string>& links, std::string& missing) {
    if (list.empty()) {
        missing = what;
        return false;
    }
    // Steps first and wraps after: with three links, a counter of 2 becomes 3 and then 0, and a
    // counter of -1 gives the first link. The range test also catches a counter that does not fit
    // the list.
    ++counter;
    if (counter < 0 || static_cast<size_t>(counter) >= list.size()) counter = 0;
    links.push_back(list[static_cast<size_t>(counter)]);
    return true;
}

bool TakeIcon(const AdData& ad, std::vector<std::string>& links, std::string& missing) {
    if (!ad.iconFileLink || ad.iconFileLink->empty()) {
        missing = "icon";
        return false;
    }
    links.push_back(*ad.iconFileLink);
    return true;
}

}  // namespace

// Returns either all files the ad type needs or nothing, with missing naming the first kind that
// was not there. The links come in a fixed order, the main creative first and the icon last.
std::optional<std::vector<std::string>> RequestFileLinks(AdData& ad, AdTypes adType,
                                                         std::string& missing) {
    std::vector<std::string> links;
    auto image = [&] {
        return TakeNext(ad.interstitialFileLink, ad.interstitialFileCounter, "interstitial image",
                        links, missing);
    };
    auto video = [&] {
        return TakeNext(ad.videoFileLink, ad.videoFileCounter, "video", links, missing);
    };
    auto icon = [&] { return TakeIcon(ad, links, missing); };
    bool complete = false;
    switch (adType) {
        case AdTypes::ICON:
        case AdTypes::BANNER:
            complete = icon();
            break;
        case AdTypes::INTERSTITIAL:
        case AdTypes::NATIVE:
            complete = image() && icon();
            break;
        case AdTypes::VIDEO:
            complete = video();
            break;
        case AdTypes::INTERSTITIALVIDEO:
            // The && chain stops at the first missing kind, so the links are video, image, icon.
            // Counters stepped before the stop stay stepped.
            complete = TakeNext(ad.interstitialVideoLink, ad.interstitialVideoCounter,
                                "interstitial video", links, missing) &&
                       image() && icon();
            break;
        case AdTypes::NATIVEVIDEO:
            complete = video() && icon();
            break;
        // This type has no files here, so a request for it is always turned down.
        case AdTypes::REWARDED:
            missing = "house ad";
            break;
    }
    if (!complete) return std::nullopt;
    return links;
}

}  // namespace ZelvoInteractive::ZelvoAds
