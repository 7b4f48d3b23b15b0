/*
 * Turns a reached objective into a fight by setting the controller's kill total and showing the
 * objects for objectiveIndex; an index other than 0 or 1 changes nothing.
 */
#include "src/game/gameplay/HighlightedObjective.h"

#include "src/game/gameplay/GameController.h"
#include "src/kit/session/level/LevelHelpers.h"

namespace {

namespace Helpers = ZelvoInteractive::Ostrel::Controllers::LevelHelpers;

constexpr int32_t kObjective1Kills = 3;

}  // namespace

void HighlightedObjective::Objective0() {
    GameController* game = GameController::Instance();
    if (!game) return;
    switch (objectiveIndex) {
        case 0:
            // The group is authored with one more member than the kills it asks for.
            game->TotalCountDead = static_cast<int32_t>(Enemies.size()) - 1;
            // All members are shown, the extra one included: four enemies give a total of 3.
            for (const auto& enemy : Enemies)
                Helpers::SetActive(enemy, true);
            break;
        case 1:
            // Cleared so that kills from an earlier objective do not count towards this one.
            game->CurrentCountDead = 0;
            game->TotalCountDead = kObjective1Kills;
            Helpers::SetActive(Objective1Objects, true);
            break;
        default:
            break;
    }
}
