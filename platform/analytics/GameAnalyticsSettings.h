#pragma once
// The analytics client's settings: one entry per store platform with the game key and secret
// key the analytics service reports under, and whether the service tags its events with the
// app's own build number.
//
// The mediation library writes them from the product server's identifiers before it starts
// the service; the client reads them when it starts. One set per runtime; main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/services/PlatformServices.h"

namespace Platform::GameAnalytics {

enum class AnalyticsPlatform { Android, iOS };

struct PlatformEntry {
    AnalyticsPlatform platform = AnalyticsPlatform::Android;
    std::string gameKey;
    std::string secretKey;
};

class GameAnalyticsSettings : public Engine::RuntimeService {
  public:
    explicit GameAnalyticsSettings(Engine::Runtime&) {}

    const std::vector<PlatformEntry>& Platforms() const { return platforms_; }
    void RemoveAllPlatforms() { platforms_.clear(); }
    // Appends an entry with empty keys; its index is the number of entries before it.
    void AddPlatform(AnalyticsPlatform platform) { platforms_.push_back({platform, {}, {}}); }
    // Keys of the entry at `index`; an index past the entries is refused with a warning.
    void UpdateGameKey(size_t index, std::string gameKey);
    void UpdateSecretKey(size_t index, std::string secretKey);

    bool UsesBuildNumber() const { return usesBuildNumber_; }
    void SetUsesBuildNumber(bool uses) { usesBuildNumber_ = uses; }

  private:
    PlatformEntry* Entry(size_t index);

    std::vector<PlatformEntry> platforms_;
    bool usesBuildNumber_ = false;
};

inline const bool kGameAnalyticsSettingsRegistered =
    RegisterPlatformService<GameAnalyticsSettings>(PlatformService::AnalyticsSettings);

}  // namespace Platform::GameAnalytics
