/*
 * Records the chosen hero in a static field and in the save record, then asks the gameplay
 * controller to reload the level.
 */
#include "src/game/gameplay/CharacterChangeController.h"

#include <memory>

#include "engine/log/Log.h"
#include "src/game/gameplay/GameController.h"
#include "src/kit/session/SaveData.h"

int32_t CharacterChangeController::SuperheroSelectionNumber = 0;

void CharacterChangeController::CharacterSelection(int32_t value) {
    SuperheroSelectionNumber = value;
    using ZelvoInteractive::Ostrel::Controllers::SaveData;
    // Stored before the reload, so that the new scene's hero set-up finds the new number.
    if (const std::shared_ptr<SaveData> save = SaveData::Instance())
        save->SuperheroSelectionNumber = value;
    if (GameController* game = GameController::Instance()) {
        game->LoadCurrentLevel();
    } else {
        Engine::Log::Warning(
            "CharacterChangeController: no gameplay controller to reload the level");
    }
}
