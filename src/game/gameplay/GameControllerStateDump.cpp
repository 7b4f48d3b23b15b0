/*
 * Takes a read-only snapshot of the running controller as JSON, with keys kept in the order
 * written. Panels and labels are tested before use, so a scene without them still gives a full
 * object.
 */
#include "src/game/gameplay/GameControllerStateDump.h"

#include "engine/core/Runtime.h"
#include "src/game/gameplay/GameController.h"

nlohmann::ordered_json DumpGameControllerState() {
    const GameController* game = GameController::Instance();
    if (!game) return nullptr;
    const bool counting = game->counterPanel && game->counterPanel->ActiveInHierarchy();
    // Stays null unless the panel is showing and the label exists, so text left over in a hidden
    // panel is not reported as a live count.
    nlohmann::ordered_json counter = nullptr;
    if (counting && game->CurrentCounterText) counter = game->CurrentCounterText->GetText();
    return {
        {"IsTutorial", game->IsTutorial},
        {"isAerion", game->isAerion},
        {"isKatanor", game->isKatanor},
        {"isFerrano", game->isFerrano},
        {"name", game->NamesText ? nlohmann::ordered_json(game->NamesText->GetText()) : nullptr},
        {"CurrentCountDead", game->CurrentCountDead},
        {"TotalCountDead", game->TotalCountDead},
        {"counter", counter},
        {"paused", game->pausePanel && game->pausePanel->ActiveInHierarchy()},
        {"i", game->i},
        {"OneTimeCall", game->OneTimeCall},
        {"timeScale", game->GetRuntime().GetTime().timeScale},
    };
}
