#pragma once
// The body the analytics client posts to the product server's collector: the oldest queued
// events as one uncompressed JSON array of event objects, as many as fit the collector's
// limits, so that one post hands on a whole batch or none of it.
//
//   [{"category":"progression","status":"Start","progression":["1"],...},{...}]
#include <cstddef>
#include <span>
#include <string>

#include "platform/analytics/AnalyticsQueue.h"

namespace Platform::GameAnalytics {

// The product server's default request body limit; a larger body is refused unread.
inline constexpr size_t kMaxBatchBytes = 8 * 1024;
// Events the collector takes in one post.
inline constexpr size_t kMaxBatchEvents = 100;

struct Batch {
    std::string body;
    size_t count = 0;  // events at the front of the queue that the body holds
};

// At least one event whenever `events` has one, since no event is longer than kMaxEventBytes.
Batch NextBatch(std::span<const AnalyticsEvent> events);

}  // namespace Platform::GameAnalytics
