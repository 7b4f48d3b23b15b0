// The collector of the game's analytics events ("analytics/collect.php"): the analytics
// client posts its queued events as one JSON array of event objects per request, and each
// batch is stored whole or not at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "apps/product-server/Reply.h"
#include "apps/product-server/Store.h"

namespace ProductServer {

// Events one post may carry: the client sends at most 100.
inline constexpr size_t kMaxCollectedEvents = 100;

struct CollectedBatch {
    std::vector<AnalyticsEventRow> events;
    // Why the body is not a batch; empty when it is.
    std::string error;
};

// A JSON array of 1 to kMaxCollectedEvents objects, each with a non-empty text "category"
// and, if it has an "id", one of 32 lower-case hexadecimal digits.
CollectedBatch ParseAnalyticsBatch(std::string_view body);

// 200 with {"Stored":N} once the batch is in the store, N counting the events not stored
// before (an event whose id is known is a repeat, and left out); 400 "Invalid request: ..."
// and nothing stored when the body is not a batch.
Reply CollectAnalytics(Store& store, std::string_view body);

}  // namespace ProductServer
