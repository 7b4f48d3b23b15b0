#pragma once
// The main menu's and the scripted tutorial's parts of the game's "dump state" command.
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace ZelvoInteractive::Ostrel::Controllers {

// The loaded menu's visible buttons (by object name), whether it is leaving and the target it
// chose (null until a mode starts); null when no menu is loaded.
nlohmann::ordered_json DumpMenuState(Engine::Runtime& runtime);

// The loaded tutorial's instructions started, the queue id of the one shown and its text
// (null while none shows) and whether it has reported its objective; null when there is none.
nlohmann::ordered_json DumpTutorialState(Engine::Runtime& runtime);

}  // namespace ZelvoInteractive::Ostrel::Controllers
