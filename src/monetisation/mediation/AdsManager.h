#pragma once
// The game's only way to advertising: screens and controllers name a placement (or ask for a
// plain banner, rectangle or house-ad view) and the facade decides from the project settings
// whether and how to show it, checks that the mediation core is there and ready, writes one
// line to the game kit's log channel and forwards the request to the core.
//
// It keeps no state. The rotation counter of placements that show both kinds of ads lives in
// the save record, which belongs to the kit above this library: the kit registers a
// ConditionalCounter at start, and without one the rotation starts from 0 on every call.
// Main thread only; every call returns at once.
#include <cstdint>
#include <functional>
#include <string_view>

#include "src/shared/PlacementNames.h"

namespace ZelvoInteractive::Plexa {

class AdsManager {
  public:
    AdsManager() = delete;

    // Reads and stores (persisting it) the rotation counter of the save record.
    struct ConditionalCounter {
        std::function<int32_t()> read;
        std::function<void(int32_t)> store;
    };
    // For the current runtime; an empty one takes the registration away.
    static void RegisterConditionalCounter(ConditionalCounter counter);

    // False only when the project settings have no such placement.
    static bool ShowAds(Shared::PlacementNames placement);
    static void ShowAdvertisement(Shared::PlacementNames placement);
    static void ShowHouseAdvertisement(Shared::PlacementNames placement);
    static void ShowHouseAdvertisementConditional(Shared::PlacementNames placement);

    // The placement only labels the log line; banners have no per-placement switch.
    static void ShowBanner(Shared::PlacementNames placement);
    static void HideBanner();
    static void ShowMRECBanner();
    static void HideMRECBanner();
    static void ShowCrosspromoIcon();
    static void HideCrosspromoIcon();
    static void ShowCrosspromoVideo();
    static void HideCrosspromoVideo();

    static void SceneLoadEvent(std::string_view sceneName);
    static void LevelStartEvent(int32_t level);

    // Whether the mediation core exists; warns when not.
    static bool IsKeshAvailable();
    // Whether the core started and its network is initialised; warns when not.
    static bool IsKeshInitialized();
};

}  // namespace ZelvoInteractive::Plexa
