// The hero's reactions to mission triggers and tutorial objectives, and the choice of mission.
#include "src/game/gameplay/MissionsBehaviour.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "src/game/gameplay/GameController.h"
#include "src/game/gameplay/GameplayMissions.h"
#include "src/game/gameplay/HighlightedObjective.h"
#include "src/game/gameplay/MyAudioManager.h"
#include "src/game/gameplay/TutorialManager.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/level/LevelHelpers.h"

namespace {

using ZelvoInteractive::Ostrel::Controllers::GameManager;
using ZelvoInteractive::Ostrel::Controllers::SaveData;
namespace Helpers = ZelvoInteractive::Ostrel::Controllers::LevelHelpers;

// The flying hero's boss mission comes after four ordinary ones, the others' after three.
constexpr int32_t kAerionMissionsPerBoss = 5;
constexpr int32_t kMissionsPerBoss = 4;
// A list needs two ordinary missions to alternate between, and the boss mission.
constexpr size_t kShortestList = 3;
// The next tutorial step shows just after the objective is reached.
constexpr float kNextStepDelay = 0.1f;
constexpr const char* kMissionLoop = "Boss LOOP";

}  // namespace

void MissionsBehaviour::OnTriggerBegin(Engine::Collider& other) {
    Engine::SceneObject& object = other.GetSceneObject();
    if (object.CompareTag(kHighlightedObjectTag)) {
        ReachObjective(object);
    } else if (object.CompareTag(kMissionTriggerTag) && !oneTimeCall) {
        EnterMissionTrigger();
    }
}

void MissionsBehaviour::ReachObjective(Engine::SceneObject& objective) {
    auto* highlighted = objective.GetComponent<HighlightedObjective>();
    if (!highlighted) return;
    GameManager::Instance().ObjectiveComplete();
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->StartRoutine(tutorial->UpdateTutorialText(kNextStepDelay));
    highlighted->Objective0();
    objective.SetActive(false);
    if (GameController* game = GameController::Instance()) game->OneTimeCall = false;
}

void MissionsBehaviour::EnterMissionTrigger() {
    GameController* game = GameController::Instance();
    GameplayMissions* missions = GameplayMissions::Instance();
    if (!game || !missions) {
        Engine::Log::Warning(
            "MissionsBehaviour: a mission needs the gameplay controller and "
            "the missions of the scene");
        return;
    }
    oneTimeCall = true;
    game->CurrentCountDead = 0;
    game->TotalCountDead = 0;
    ChooseAndStartMission(*game, *missions);
    if (MyAudioManager* audio = MyAudioManager::Instance()) audio->PlaySFX(kMissionLoop);
    Helpers::SetText(game->CurrentCounterText, "0");
    Helpers::SetActive(game->counterPanel, true);
    game->UpdateTextCounter(game->CurrentCountDead, game->TotalCountDead);
    missions->OFFAllMissionTriggers();
}

namespace {

// What the mission choice needs of the active hero's list.
struct HeroMissions {
    int32_t count = 0;
    int32_t missionsPerBoss = kMissionsPerBoss;
    int32_t bossMission = GameplayMissions::kBossMission;
    Engine::Routine (GameplayMissions::*start)(int32_t) = nullptr;
    std::function<int32_t(int32_t)> totalEnemies;
};

template <class Record>
HeroMissions ListOf(const std::vector<Record>& list,
                    Engine::Routine (GameplayMissions::*start)(int32_t)) {
    HeroMissions hero;
    hero.count = static_cast<int32_t>(list.size());
    hero.start = start;
    hero.totalEnemies = [&list](int32_t index) {
        return list[static_cast<size_t>(index)].TotalEnemies;
    };
    return hero;
}

HeroMissions ActiveHeroMissions(const GameController& game, const GameplayMissions& missions) {
    if (game.isAerion) {
        HeroMissions hero =
            ListOf(missions.aerionMissions, &GameplayMissions::CallingForAAerionMission);
        hero.missionsPerBoss = kAerionMissionsPerBoss;
        hero.bossMission = GameplayMissions::kAerionBossMission;
        return hero;
    }
    if (game.isKatanor)
        return ListOf(missions.katanorMissions, &GameplayMissions::CallingMissionForKatanor);
    if (game.isFerrano)
        return ListOf(missions.ferranoMissions, &GameplayMissions::CallingMissionForFerrano);
    return {};
}

}  // namespace

int32_t MissionsBehaviour::ChooseAndStartMission(GameController& game, GameplayMissions& missions) {
    const HeroMissions hero = ActiveHeroMissions(game, missions);
    if (!hero.start) {
        Engine::Log::Warning("MissionsBehaviour: no hero is active; no mission starts");
        return -1;
    }
    // Two ordinary missions to alternate between, and the boss mission at its fixed place.
    if (static_cast<size_t>(hero.count) < kShortestList || hero.bossMission >= hero.count) {
        std::string line = "MissionsBehaviour: the hero's mission list holds ";
        line += std::to_string(hero.count);
        line += " missions; it needs at least 3 and its boss mission at ";
        line += std::to_string(hero.bossMission);
        Engine::Log::Error(line);
        return -1;
    }
    int32_t choice = 0;
    if (++missionCounter >= hero.missionsPerBoss) {
        choice = hero.bossMission;
        missionCounter = 0;
        // Beating the flying hero's boss opens up hero switching for good.
        if (game.isAerion) SaveData::Instance()->NowYouCanChangeYourCharacter = true;
    } else {
        choice = DrawOrdinaryMission(hero.count);
    }
    MissionNumber = choice;
    missions.StartRoutine((missions.*hero.start)(choice));
    previousMissionNumber = choice;
    game.TotalCountDead = hero.totalEnemies(choice);
    return choice;
}

// Uniform over the ordinary missions (all but the last entry), never the previous one; the
// list holds at least two ordinary missions, so the draw ends.
int32_t MissionsBehaviour::DrawOrdinaryMission(int32_t count) {
    std::uniform_int_distribution<int32_t> draw(0, count - 2);
    std::mt19937& generator = GetRuntime().Service<Engine::RandomSource>().Generator("missions");
    int32_t choice = draw(generator);
    while (choice == previousMissionNumber)
        choice = draw(generator);
    return choice;
}
