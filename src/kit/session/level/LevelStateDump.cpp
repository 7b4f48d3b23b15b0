/*
 * Builds a JSON snapshot of the running level from the fields of the controller bound to the game
 * manager. DumpLevelState finds that controller and lists its state, while VisiblePanels adds the
 * names of the panels on screen. Both only read, so a dump leaves the level as it was.
 */
#include "src/kit/session/level/LevelStateDump.h"

#include <utility>

#include "src/kit/session/GameManager.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Controllers {
namespace {

// The panels of the gameplay interface that are on screen, by their field names.
nlohmann::ordered_json VisiblePanels(const GamePlayUI& ui) {
    const std::pair<const char*, const ObjectRef*> panels[] = {
        {"PauseScreen", &ui.PauseScreen},     {"LevelBrief", &ui.LevelBrief},
        {"LevelComplete", &ui.LevelComplete}, {"LevelFailed", &ui.LevelFailed},
        {"GameComplete", &ui.GameComplete},   {"RewardsPanel", &ui.RewardsPanel},
        {"ReasonPanel", &ui.ReasonPanel},     {"GameTimer", &ui.GameTimer},
    };
    // Starts as an explicit array because a default-constructed value is null: with no panel
    // showing, the result is [] instead of null.
    nlohmann::ordered_json visible = nlohmann::ordered_json::array();
    for (const auto& [name, panel] : panels) {
        const Engine::SceneObject* object = panel->Get();
        if (object && object->ActiveInHierarchy()) visible.push_back(name);
    }
    return visible;
}

}  // namespace

nlohmann::ordered_json DumpLevelState() {
    const GameManager* manager = GameManager::Existing();
    if (!manager) return nullptr;
    // GC may be empty or hold another kind of controller; the cast gives null for both, which
    // becomes JSON null.
    const auto* level = dynamic_cast<const Vrenn_GameController*>(manager->GC.Get());
    if (!level) return nullptr;
    // Each row is a pair starting with a string, which makes the library build an object;
    // ordered_json keeps the rows in this order.
    return {
        {"CurrentGameMode", Shared::NameOf(manager->CurrentGameMode)},
        {"currentLevel", level->currentLevel},
        {"currentSandboxLevel", level->currentSandboxLevel},
        {"CompletedObjectives", level->CompletedObjectives},
        {"TotalObjectives", level->TotalObjectives},
        {"LevelTime", level->LevelTime},
        {"currentTime", level->currentTime},
        {"panels", VisiblePanels(level->Interface)},
        {"StartLoadNextScene", level->StartLoadNextScene},
    };
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
