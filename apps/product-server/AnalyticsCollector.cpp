#include "apps/product-server/AnalyticsCollector.h"

#include <nlohmann/json.hpp>

#include "apps/product-server/RequestChecks.h"

namespace ProductServer {
namespace {

// The client's ids: 128 random bits as 32 lower-case hexadecimal digits.
bool IsEventId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string CheckEvent(const nlohmann::json& event) {
    if (!event.is_object()) return "an event is not a JSON object";
    const auto category = event.find("category");
    if (category == event.end() || !category->is_string() ||
        category->get_ref<const std::string&>().empty()) {
        return "an event has no category";
    }
    // Older clients send no id; one that is sent must be an id, or it could never match.
    const auto id = event.find("id");
    if (id != event.end() && (!id->is_string() || !IsEventId(id->get<std::string>())))
        return "an event has a malformed id";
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
        batch.events.push_back(
            {event["category"].get<std::string>(), event.dump(), event.value("id", std::string())});
    }
    return batch;
}

Reply CollectAnalytics(Store& store, std::string_view body) {
    const CollectedBatch batch = ParseAnalyticsBatch(body);
    if (!batch.error.empty())
        return Reply{400, std::string(Sentences::kInvalidRequest) + ": " + batch.error};
    const size_t added = store.AddAnalyticsEvents(batch.events);
    return JsonReply("{\"Stored\":" + std::to_string(added) + "}");
}

}  // namespace ProductServer
