/*
 * Turns the live session into JSON for inspection without changing it: the game manager is listed
 * field by field, while the save record goes through its own writer. A missing object comes out as
 * JSON null.
 */
#include "src/kit/session/SessionStateDump.h"

#include "engine/io/JsonRecord.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Shared::NameOf;

nlohmann::ordered_json DumpGameManagerState() {
    const GameManager* manager = GameManager::Existing();
    if (!manager) return nullptr;
    // Resolved once, so the null test and the name below use the same pointer; it is null when no
    // controller is bound or its scene is gone.
    const LevelController* level = manager->GC.Get();
    return {
        {"OnGameInitialized", manager->OnGameInitialized.Count()},
        {"CurrentLevel", manager->CurrentLevel},
        {"SandboxLevel", manager->SandboxLevel},
        {"CurrentPlayer", manager->CurrentPlayer},
        {"Objectives", manager->Objectives},
        {"SessionStartScene", NameOf(manager->SessionStartScene)},
        {"NextSceneToLoad", NameOf(manager->NextSceneToLoad)},
        {"CurrentGameMode", NameOf(manager->CurrentGameMode)},
        {"CurrentGameState", NameOf(manager->CurrentGameState)},
        {"GC", level ? nlohmann::ordered_json(level->Name()) : nlohmann::ordered_json(nullptr)},
    };
}

// The written text is parsed back with exceptions turned off, so text that did not parse would
// give a discarded value instead of throwing.
nlohmann::ordered_json DumpSaveState() {
    const auto record = SaveData::Instance();
    if (!record) return nullptr;
    // Through the record writer, so the dump shows exactly what the file holds.
    return nlohmann::ordered_json::parse(Engine::WriteJson(*record), nullptr, false);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
