/*
 * Packs events from the front of the queue into one JSON array and stops at the first that does
 * not fit, so the count is also how many to remove.
 */
#include "platform/analytics/AnalyticsBatch.h"

#include "engine/io/JsonRecord.h"

namespace Platform::GameAnalytics {

// The 2 covers the brackets.
static_assert(kMaxEventBytes + 2 <= kMaxBatchBytes, "every event must fit into a batch");

Batch NextBatch(std::span<const AnalyticsEvent> events) {
    Batch batch;
    batch.body.push_back('[');
    for (const AnalyticsEvent& event : events) {
        if (batch.count == kMaxBatchEvents) break;
        const std::string text = Engine::WriteJson(event);
        // The separator before it and the closing bracket must fit too.
        const size_t separator = batch.count == 0 ? 0 : 1;
        // With 8000 bytes in the body, the next event may have 190.
        if (batch.body.size() + separator + text.size() + 1 > kMaxBatchBytes) break;
        if (separator != 0) batch.body.push_back(',');
        batch.body += text;
        ++batch.count;
    }
    batch.body.push_back(']');
    return batch;
}

}  // namespace Platform::GameAnalytics
