// Replies of the game kit's and the mediation library's exchanges. Formats are the kits' own:
// JSON objects whose members are matched by exact name, and lists wrapped as {"Data": [...]}.
#include <nlohmann/json.hpp>

#include "apps/product-server/Endpoints.h"
#include "apps/product-server/Names.h"
#include "apps/product-server/RequestChecks.h"

namespace ProductServer {
namespace {

using Json = nlohmann::ordered_json;

std::string DataList(Json rows) {
    return Json{{"Data", std::move(rows)}}.dump();
}

std::string BannerLine(const std::vector<BannerRow>& banners) {
    Json rows = Json::array();
    for (const auto& row : banners) {
        rows.push_back({{"Platform", row.platform},
                        {"BannerSize", row.bannerSize},
                        {"BannerPosition", row.bannerPosition},
                        {"AdTimer", row.adTimer}});
    }
    return DataList(std::move(rows));
}

std::string AdIdLine(const std::vector<AdIdRow>& ids) {
    Json rows = Json::array();
    for (const auto& row : ids) {
        rows.push_back(
            {{"Platform", row.platform}, {"Network", row.network}, {"AdKey", row.adKey}});
    }
    return DataList(std::move(rows));
}

}  // namespace

Reply FetchProject(Store& store, const FormFields& form, const ServerInfo&) {
    auto identity = CheckIdentity(store, form);
    if (auto* refusal = std::get_if<Reply>(&identity)) return std::move(*refusal);
    const auto& [project, platform] = std::get<Identity>(identity);
    const auto record = store.FindRecord(project.id, platform);
    // "failed" is the word the initializer tests this reply for.
    if (!record || !record->synced) {
        return Refusal("Sorry, project record sync failed for platform " + platform);
    }
    return JsonReply(Json{{"TestAds", record->testAds},
                          {"ShowAds", record->showAds},
                          {"ShowCrossPromo", record->showCrossPromo},
                          {"EnableLog", record->enableLog},
                          {"CampaignType", record->campaignType},
                          {"CampaignOverride", record->campaignOverride}}
                         .dump());
}

Reply FetchAdPlacements(Store& store, const FormFields& form, const ServerInfo&) {
    auto identity = CheckIdentity(store, form);
    if (auto* refusal = std::get_if<Reply>(&identity)) return std::move(*refusal);
    const auto& [project, platform] = std::get<Identity>(identity);
    const auto record = store.FindRecord(project.id, platform);
    // The placements reply is not tested for "failed", so the refusal says "Sorry".
    if (record && !record->placementsSynced) {
        return Refusal("Sorry, ad placements are not synced for platform " + platform);
    }
    Json rows = Json::array();
    for (const auto& row : store.Placements(project.id, platform)) {
        rows.push_back(
            {{"Placement", row.placement}, {"PlacementType", row.placementType}, {"Use", row.use}});
    }
    return JsonReply(DataList(std::move(rows)));
}

Reply FetchServerAdIds(Store& store, const FormFields& form, const ServerInfo&) {
    auto identity = CheckIdentity(store, form);
    if (auto* refusal = std::get_if<Reply>(&identity)) return std::move(*refusal);
    const auto& project = std::get<Identity>(identity).project;
    // Rows of every platform go out: the library fills its Google, Apple and Amazon records
    // from one reply, whatever platform it runs on.
    const auto banners = store.Banners(project.id);
    const auto ids = store.AdIds(project.id);
    if (banners.empty() && ids.empty()) return Refusal("No Data");
    return Reply{200, BannerLine(banners) + "\n" + AdIdLine(ids)};
}

Reply FetchPrivacyUrl(Store& store, const FormFields& form, const ServerInfo&) {
    if (auto refusal = CheckSignature(store, form)) return std::move(*refusal);
    const auto brand = form.Find("Brand");
    if (!brand || !Names::IsOneOf(Names::kBrands, *brand)) {
        return Refusal(Sentences::kInvalidBrand);
    }
    const auto urls = store.FindBrand(*brand);
    if (!urls) return Refusal("Sorry, no privacy addresses for brand " + std::string(*brand));
    return JsonReply(Json{{"PrivacyPolicy", urls->privacyPolicy}, {"TOS", urls->tos}}.dump());
}

Reply FetchBaseUrls(Store& store, const FormFields& form, const ServerInfo& info) {
    if (auto refusal = CheckSignature(store, form)) return std::move(*refusal);
    const auto urlType = form.Find("UrlType");
    const auto url = urlType ? store.FindBaseUrl(*urlType) : std::nullopt;
    if (!url) return Refusal(Sentences::kInvalidUrlType);
    // An empty stored address stands for this server itself, whose port is known only once
    // it listens. The reply is the bare address: the client appends its own folder to it.
    return Reply{200, url->empty() ? info.baseUrl : *url};
}

Reply FetchRegion(Store& store) {
    const bool inEea = store.Setting("region.in_eea").value_or("false") == "true";
    return JsonReply(Json{{"is_request_in_eea_or_unknown", inEea}}.dump());
}

}  // namespace ProductServer
