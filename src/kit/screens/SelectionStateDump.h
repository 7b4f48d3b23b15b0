#pragma once
// The selection screens', the loading screen's and the store's parts of the game's "dump state"
// automation command. Each part is null while its screen (or the store) is not in the game.
#include <nlohmann/json.hpp>

namespace ZelvoInteractive::Ostrel::Controllers {

// The store: whether its panel is open, how many item buttons it made, the item waiting for
// confirmation and the save record's balances.
nlohmann::ordered_json DumpStoreState();

// The loading screen: its indicator, the bar's fill, the smoothed progress, the load's own
// progress (null once handed over or when the target could not load) and the target.
nlohmann::ordered_json DumpLoadingState();

// The selection screen of the scene: the level or hero (number and name) shown, whether it is
// locked, its price (heroes bought with coins; null otherwise), and the level buttons' states.
nlohmann::ordered_json DumpSelectionState();

}  // namespace ZelvoInteractive::Ostrel::Controllers
