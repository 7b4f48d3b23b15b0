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
// whether the consent dialogue shows; null while there is no core.
nlohmann::ordered_json DumpAdsState();

}  // namespace ZelvoInteractive::Plexa
