#pragma once
// The cross-promotion service's part of the game's "dump state" automation command.
#include <nlohmann/json.hpp>

namespace ZelvoInteractive::ZelvoAds {

// The start-up flags, the promoted projects, each kind's order (ad indexes) and readiness, and
// every file of the house-ad cache with its age in hours; null while there is no service.
nlohmann::ordered_json DumpCrossPromoState();
// The house-ad views on screen, by kind ("ICON" ...): for each its shown app name, rating text
// and close button ("none", "hidden", "locked" or "ready"); null while there is no service.
nlohmann::ordered_json DumpHouseAds();

}  // namespace ZelvoInteractive::ZelvoAds
