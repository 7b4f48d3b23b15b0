#pragma once
// The mediation settings' part of the game's "dump state" automation command.
#include <nlohmann/json.hpp>

namespace ZelvoInteractive::Plexa {

// Platform and brand by name, the keys in use (the mediation key, the AdMob application
// identifier, the analytics game keys; never a secret key), pacing and banner values; null
// before the settings are loaded (dumping never loads them).
nlohmann::ordered_json DumpMediationSettings();

}  // namespace ZelvoInteractive::Plexa
