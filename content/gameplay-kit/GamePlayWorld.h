#pragma once
// The world of the kit's gameplay scene as the level controller sees it: three heroes, ten
// levels (as many as the project's playable levels), the survival arena and the sandbox city
// with its three tasks, and the game-over reasons.
//
// Level 1 has a timer and two reward lines (coins and gems), level 2 no timer, level 3 three
// objectives with markers and secondary heroes; levels 4 to 10 repeat those shapes.
// Each level keeps its primary spawn point in a holder object of its own ("SpawnPoints"),
// which the controller destroys once the hero stands there.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/interface/InterfaceGroup.h"
#include "src/kit/session/level/LevelRecords.h"

namespace Content::GamePlayKit {

namespace Controllers = ZelvoInteractive::Ostrel::Controllers;

// Hero 1 "Flying Hero", hero 2 "Stealth Master", hero 3 "Magnet Girl".
const std::vector<std::string>& HeroNames();

// One hero per controls group, in the order of HeroNames.
std::vector<Controllers::PlayerAttributesGameplay> BuildHeroes(
    Engine::Runtime& runtime, const std::vector<Engine::Ref<Engine::InterfaceGroup>>& controls);

std::vector<Controllers::LevelData> BuildLevels(Engine::Runtime& runtime);
Controllers::LevelData BuildSurvivalLevel(Engine::Runtime& runtime);
Controllers::SandboxData BuildSandbox(Engine::Runtime& runtime);
// Reason 0: the timer ran out; reason 1: the hero was defeated.
std::vector<Controllers::GameOverReason> BuildReasons();

}  // namespace Content::GamePlayKit
