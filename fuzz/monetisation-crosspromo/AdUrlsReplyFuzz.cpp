// Feeds arbitrary bytes to the creative-rows reader as the product server's reply, then builds
// an inventory from the rows. Neither may crash; the reader yields rows exactly when the reply
// has no error word and is a "Data" list, one row per entry; and no file link the inventory
// keeps may leave its project's folder of the cache.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "fuzz/FuzzScratchFolder.h"
#include "src/monetisation/crosspromo/HouseAdCache.h"
#include "src/monetisation/crosspromo/ZelvoInventory.h"
#include "src/monetisation/crosspromo/ZelvoReplies.h"
#include "src/shared/SharedUtils.h"

namespace {

using namespace ZelvoInteractive::ZelvoAds;

// Every kept link lies in the cache folder of the project that owns it.
void CheckConfined(const std::string& link, int32_t project) {
    const auto path = HouseAdCache::PathOf(link);
    if (!path) std::abort();
    if (path->parent_path() != HouseAdCache::Root() / std::to_string(project)) std::abort();
}

void CheckInventory(const std::vector<CrossPromoURL>& rows) {
    std::set<int32_t> ids;
    for (const CrossPromoURL& row : rows)
        ids.insert(row.Project);
    const std::vector<int32_t> projects(ids.begin(), ids.end());
    const Inventory inventory = BuildInventory(projects, {}, rows);
    if (inventory.adData.size() != projects.size()) std::abort();
    for (const AdData& ad : inventory.adData) {
        if (ad.iconFileLink && !ad.iconFileLink->empty())
            CheckConfined(*ad.iconFileLink, ad.project);
        for (const auto* list :
             {&ad.interstitialFileLink, &ad.videoFileLink, &ad.interstitialVideoLink}) {
            for (const std::string& link : *list)
                CheckConfined(link, ad.project);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refused links are logged as warnings; the scratch folder keeps only errors.
    static const bool ready = [] {
        Engine::Files::SetDataDirectory(Fuzz::ScratchFolder("crosspromo-ad-urls-fuzz"));
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto reply = ReadAdUrlsReply(text);

    AdUrlsReplyOutcome expected = AdUrlsReplyOutcome::Unreadable;
    long rows = -1;
    if (ZelvoInteractive::Shared::SharedUtils::HasError_Kesh(text)) {
        expected = AdUrlsReplyOutcome::ErrorWord;
    } else {
        const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
        if (list.is_object() && list.contains("Data") && list["Data"].is_array()) {
            expected = AdUrlsReplyOutcome::Rows;
            rows = static_cast<long>(list["Data"].size());
        }
    }
    if (reply.outcome != expected) std::abort();
    if (expected == AdUrlsReplyOutcome::Rows && static_cast<long>(reply.rows.size()) != rows)
        std::abort();
    if (expected != AdUrlsReplyOutcome::Rows && !reply.rows.empty()) std::abort();
    CheckInventory(reply.rows);
    return 0;
}
