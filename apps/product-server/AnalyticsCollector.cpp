#include "apps/product-server/AnalyticsCollector.h"

#include <nlohmann/json.hpp>

#include "apps/product-server/RequestChecks.h"

namespace ProductServer {
namespace {

std::string CheckEvent(const nlohmann::json& event) {
    if (!event.is_object()) return "an event is not a JSON object";
    const auto category = event.find("category");
    if (category == event.end() || !category->is_string() ||
        category->get_ref<const std::string&>().empty()) {
        return "an event has no category";
    }
    return {};
}

}  // namespace

CollectedBatch ParseAnalyticsBatch(std::string_view body) {
    CollectedBatch batch;
    // No exceptions: a malformed body is the client's fault, not the server's.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        batch.error = "the body is not a JSON array";
        return batch;
    }
    if (parsed.empty()) {
        batch.error = "the batch has no events";
        return batch;
    }
    if (parsed.size() > kMaxCollectedEvents) {
        batch.error = "the batch has more than " + std::to_string(kMaxCollectedEvents) + " events";
        return batch;
    }
    for (const nlohmann::json& event : parsed) {
        if (std::string problem = CheckEvent(event); !problem.empty()) {
            batch.error = std::move(problem);
            batch.events.clear();
            return batch;
        }
        // Stored as re-written JSON, never as the client's bytes: what the table holds parses.
        batch.events.push_back({event["category"].get<std::string>(), event.dump()});
    }
    return batch;
}

Reply CollectAnalytics(Store& store, std::string_view body) {
    const CollectedBatch batch = ParseAnalyticsBatch(body);
    if (!batch.error.empty())
        return Reply{400, std::string(Sentences::kInvalidRequest) + ": " + batch.error};
    store.AddAnalyticsEvents(batch.events);
    return JsonReply("{\"Stored\":" + std::to_string(batch.events.size()) + "}");
}

}  // namespace ProductServer
