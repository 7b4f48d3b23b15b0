#pragma once
// The house-ad inventory: one entry per promoted project, and for each ad kind the order in
// which the projects that can serve it take their turns.
//
// Banners use the icon, native ads the interstitial images, interstitial videos both an
// interstitial video and an interstitial image. The native-video order is the video order
// itself (one list, shared after shuffling), so both kinds move on together.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "src/monetisation/crosspromo/ZelvoRecords.h"
#include "src/shared/AdTypes.h"

namespace ZelvoInteractive::ZelvoAds {

// Ad indexes in the order a kind shows them; shared, so two kinds can use one list.
using OrderList = std::shared_ptr<std::vector<int32_t>>;

struct AdOrders {
    OrderList IconAds = std::make_shared<std::vector<int32_t>>();
    OrderList BannerAds = std::make_shared<std::vector<int32_t>>();
    OrderList InterstitialAds = std::make_shared<std::vector<int32_t>>();
    OrderList InterstitialVideoAds = std::make_shared<std::vector<int32_t>>();
    OrderList VideoAds = std::make_shared<std::vector<int32_t>>();
    OrderList NativeAds = std::make_shared<std::vector<int32_t>>();
    OrderList NativeVideoAds = std::make_shared<std::vector<int32_t>>();
};

struct Inventory {
    std::vector<AdData> adData;
    AdOrders orders;
};

// Builds the inventory of `projects` (in their order) from the creative rows and promo
// messages. A file link that is empty, or is not "<the row's project>/<one plain file name>",
// takes no part: it is never requested or written (refusals are logged as warnings).
Inventory BuildInventory(const std::vector<int32_t>& projects, const std::vector<PromoText>& promos,
                         const std::vector<CrossPromoURL>& rows);

// Shuffles every order with a seed of its own drawn from `random` (ShuffleAdCounters), then
// makes the native-video order the video order.
void ShuffleAdCounters(AdOrders& orders, std::mt19937& random);

// The file links a request of `adType` fetches for the ad, in order, stepping the project's
// creative counters first (each wraps to 0 at the end of its list, so successive requests of
// any kind that shares a counter walk the project's creatives in turn):
//   ICON, BANNER: icon                     INTERSTITIAL, NATIVE: image, icon
//   VIDEO: video                           NATIVEVIDEO: video, icon
//   INTERSTITIALVIDEO: interstitial video, image, icon
// Nothing when the project lacks a file the kind needs; `missing` then names it ("icon").
std::optional<std::vector<std::string>> RequestFileLinks(AdData& ad, Shared::AdTypes adType,
                                                         std::string& missing);

}  // namespace ZelvoInteractive::ZelvoAds
