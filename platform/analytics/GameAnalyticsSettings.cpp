/*
 * Stores keys in existing platform entries, with Entry as the shared bounds check for both
 * updates.
 */
#include "platform/analytics/GameAnalyticsSettings.h"

#include <utility>

#include "engine/log/Log.h"

namespace Platform::GameAnalytics {

// With two entries, indexes 0 and 1 are found and 2 gives null. The pointer leads into the vector,
// so it must not be kept across AddPlatform or RemoveAllPlatforms.
PlatformEntry* GameAnalyticsSettings::Entry(size_t index) {
    if (index < platforms_.size()) return &platforms_[index];
    Engine::Log::Warning("Analytics settings: there is no platform entry " + std::to_string(index) +
                         "; the key is not stored");
    return nullptr;
}

void GameAnalyticsSettings::UpdateGameKey(size_t index, std::string gameKey) {
    if (PlatformEntry* entry = Entry(index)) entry->gameKey = std::move(gameKey);
}

void GameAnalyticsSettings::UpdateSecretKey(size_t index, std::string secretKey) {
    if (PlatformEntry* entry = Entry(index)) entry->secretKey = std::move(secretKey);
}

}  // namespace Platform::GameAnalytics
