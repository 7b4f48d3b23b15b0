// Replies of the cross-promotion service's start-up exchanges.
#include <nlohmann/json.hpp>
#include <set>

#include "apps/product-server/Endpoints.h"
#include "apps/product-server/RequestChecks.h"

namespace ProductServer {
namespace {

using Json = nlohmann::ordered_json;

// The service sends one "ProjectIdN" field per promoted project; more than this many would
// not fit the form limits anyway.
constexpr std::int64_t kMaxPromotedIds = 50;

// The marker the service looks for when no promoted project carries a message.
constexpr const char* kNoPromoMessage = "No Promo Message Synced";

std::string DataList(Json rows) {
    return Json{{"Data", std::move(rows)}}.dump();
}

std::string ProjectLine(const std::vector<std::int64_t>& ids) {
    Json rows = Json::array();
    for (std::int64_t id : ids)
        rows.push_back({{"Id", id}});
    return DataList(std::move(rows));
}

std::string MessageLine(const std::vector<PromoMessageRow>& messages) {
    if (messages.empty()) return kNoPromoMessage;
    Json rows = Json::array();
    for (const auto& row : messages) {
        rows.push_back({{"Project", row.project}, {"PromoMessage", row.message}});
    }
    return DataList(std::move(rows));
}

// The promoted project ids named by "ProjectId1" to "ProjectId<Count>", in that order.
Checked<std::vector<std::int64_t>> RequestedProjects(const FormFields& form) {
    const auto countText = form.Find("Count");
    const auto count = countText ? ParseId(*countText) : std::nullopt;
    if (!count || *count < 0 || *count > kMaxPromotedIds) return Refusal(Sentences::kInvalidCount);
    std::vector<std::int64_t> ids;
    for (std::int64_t position = 1; position <= *count; ++position) {
        const std::string field = "ProjectId" + std::to_string(position);
        const auto text = form.Find(field);
        const auto id = text ? ParseId(*text) : std::nullopt;
        if (!id) return Refusal("Invalid " + field);
        ids.push_back(*id);
    }
    return ids;
}

Json CreativeJson(const CreativeRow& row) {
    return {{"Name", row.name},
            {"Project", row.project},
            {"AdType", row.adType},
            {"FileLink", row.fileLink},
            {"DownloadLink", row.downloadLink}};
}

}  // namespace

Reply FetchCrossPromoProjects(Store& store, const FormFields& form, const ServerInfo&) {
    auto identity = CheckIdentity(store, form);
    if (auto* refusal = std::get_if<Reply>(&identity)) return std::move(*refusal);
    if (auto refusal = CheckBrandAndCategory(form)) return std::move(*refusal);
    const auto& project = std::get<Identity>(identity).project;
    // A project with cross-promotion switched off is promoted nothing; the empty list and the
    // marker line make the service stop quietly.
    std::vector<std::int64_t> ids;
    if (project.crossPromo) ids = store.PromotedProjects(project.id);
    return Reply{200, ProjectLine(ids) + "\n" + MessageLine(store.PromoMessages(ids))};
}

Reply FetchCrossPromoAdUrls(Store& store, const FormFields& form, const ServerInfo&) {
    if (auto refusal = CheckSignature(store, form)) return std::move(*refusal);
    auto platform = CheckPlatform(form);
    if (auto* refusal = std::get_if<Reply>(&platform)) return std::move(*refusal);
    auto requested = RequestedProjects(form);
    if (auto* refusal = std::get_if<Reply>(&requested)) return std::move(*refusal);
    Json rows = Json::array();
    std::set<std::int64_t> seen;
    for (std::int64_t id : std::get<std::vector<std::int64_t>>(requested)) {
        if (!seen.insert(id).second) continue;
        for (const auto& row : store.Creatives(id, std::get<std::string>(platform))) {
            rows.push_back(CreativeJson(row));
        }
    }
    return JsonReply(DataList(std::move(rows)));
}

}  // namespace ProductServer
