#pragma once
// The session's part of the game's "dump state" automation command.
#include <nlohmann/json.hpp>

namespace ZelvoInteractive::Ostrel::Controllers {

// The game manager's fields by name, enumerations by their declared names, GC as the name of the
// bound controller's scene object (null when none) and OnGameInitialized as the number of
// waiting callbacks; null before the game manager exists (dumping never makes it).
nlohmann::ordered_json DumpGameManagerState();

// The current save record with the members the file has; null before the record is loaded.
nlohmann::ordered_json DumpSaveState();

}  // namespace ZelvoInteractive::Ostrel::Controllers
