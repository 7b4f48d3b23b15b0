#pragma once
// The mediation library's parts of the game's "dump state" automation command.
#include <nlohmann/json.hpp>

namespace ZelvoInteractive::Plexa {

// Platform and brand by name, the keys in use (the mediation key, the AdMob application
// identifier, the analytics game keys; never a secret key), pacing and banner values; null
// before the settings are loaded (dumping never loads them).
nlohmann::ordered_json DumpMediationSettings();

// The core's flags (isStarted, isInitialized, canShowAd, ConsentGiven, ImpressionCount), the
// pacing timer's remaining seconds, the stored consent value (null when none is stored) and
// whether the consent dialogue shows, and the full-screen ad on screen with its placement
// (shown: null when none); null while there is no core.
nlohmann::ordered_json DumpAdsState();

// The analytics client's queue: the number of events waiting to be handed on and the last
// five of them, newest last; null before the client has started.
nlohmann::ordered_json DumpAnalyticsState();

}  // namespace ZelvoInteractive::Plexa
