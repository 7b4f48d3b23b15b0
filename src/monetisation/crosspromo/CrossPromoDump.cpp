/*
 * Turns the current house-ad service into JSON for the state dump, reading it through a const
 * pointer. Both entry points give null when no service exists and otherwise walk the same table of
 * kinds, so their per-kind objects have the same keys in the same order. One reports the views on
 * screen; the other reports the service's flags, projects, orders and readiness, and adds a
 * listing of the cache read from disk during the call.
 */
#include "src/monetisation/crosspromo/CrossPromoDump.h"

#include "engine/core/WallClock.h"
#include "engine/io/Files.h"
#include "src/monetisation/crosspromo/HouseAdCache.h"
#include "src/monetisation/crosspromo/ZelvoAdView.h"
#include "src/monetisation/crosspromo/ZelvoAds.h"
#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::ZelvoAds {
namespace {

using Shared::AdTypes;

// REWARDED is left out because the service keeps neither an order nor a readiness flag for it. A
// new kind appears in both dumps once it is added here.
constexpr AdTypes kKinds[] = {
    AdTypes::ICON,  AdTypes::BANNER, AdTypes::INTERSTITIAL, AdTypes::INTERSTITIALVIDEO,
    AdTypes::VIDEO, AdTypes::NATIVE, AdTypes::NATIVEVIDEO};

nlohmann::ordered_json CachedFiles(double now) {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const auto& folder : Engine::Files::List(HouseAdCache::Root())) {
        for (const auto& file : Engine::Files::List(folder)) {
            // An entry whose creation time cannot be read still gets a row, with a null age. A
            // file dated after `now` gets a negative age.
            const auto age = HouseAdCache::AgeHours(file, now);
            files.push_back({{"file", folder.filename().string() + "/" + file.filename().string()},
                             {"ageHours", age ? nlohmann::ordered_json(*age) : nullptr}});
        }
    }
    return files;
}

std::string TextOf(const Engine::Text* text) {
    return text ? text->GetText() : std::string();
}

}  // namespace

nlohmann::ordered_json DumpHouseAds() {
    const ZelvoAds* service = ZelvoAds::Instance();
    if (!service) return nullptr;
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (const AdTypes kind : kKinds) {
        nlohmann::ordered_json views = nlohmann::ordered_json::array();
        for (const ZelvoAdView* view : service->LiveViews(kind)) {
            views.push_back({{"appName", TextOf(view->NameText())},
                             {"rating", TextOf(view->RatingValueText())},
                             {"closeButton", view->CloseButtonState()}});
        }
        // A kind with no view on screen keeps its key and holds an empty array.
        kinds[Shared::NameOf(kind)] = std::move(views);
    }
    return kinds;
}

nlohmann::ordered_json DumpCrossPromoState() {
    const ZelvoAds* service = ZelvoAds::Instance();
    if (!service) return nullptr;
    nlohmann::ordered_json orders = nlohmann::ordered_json::object();
    nlohmann::ordered_json ready = nlohmann::ordered_json::object();
    for (const AdTypes kind : kKinds) {
        // The order is dereferenced without a check, so OrderOf must give a list for each kind in
        // the table, if only an empty one.
        orders[Shared::NameOf(kind)] = *service->OrderOf(kind);
        ready[Shared::NameOf(kind)] = service->IsReady(kind);
    }
    // One clock reading serves the whole listing, so the ages can be compared with each other.
    const double now = service->GetRuntime().Service<Engine::WallClock>().Now();
    return {
        {"startInitialized", service->startInitialized},
        {"isInitialized", service->isInitialized},
        {"projects", service->projects},
        {"orders", std::move(orders)},
        {"ready", std::move(ready)},
        {"cachedFiles", CachedFiles(now)},
    };
}

}  // namespace ZelvoInteractive::ZelvoAds
