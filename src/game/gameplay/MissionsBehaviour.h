#pragma once
// On the hero: walking into a mission trigger (tagged "MissionTrigger1") starts a mission of the
// active hero's list, and walking into a tutorial objective (tagged "HighlightedObject") completes
// that step of the tutorial.
//
// The flying hero plays four ordinary missions and then its boss mission, which unlocks hero
// switching in the save record; the other heroes play three and then theirs. Ordinary missions
// are drawn at random from all but the last entry of the list, never the same one twice in a
// row.
#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

class GameController;
class GameplayMissions;

class MissionsBehaviour : public Engine::Component {
  public:
    // Tags of the objects the hero reacts to.
    static constexpr const char* kMissionTriggerTag = "MissionTrigger1";
    static constexpr const char* kHighlightedObjectTag = "HighlightedObject";

    // A mission is running: triggers are ignored.
    bool oneTimeCall = false;
    // Missions started since the last boss mission.
    int32_t missionCounter = 0;
    // The mission chosen, and the one chosen before.
    int32_t MissionNumber = 0;
    int32_t previousMissionNumber = 0;

    void OnTriggerBegin(Engine::Collider& other) override;

    // Chooses the active hero's next mission, starts it and sets the kill total; -1 (and a log
    // line) when no hero is active, the missions are missing or the hero's list is too short.
    int32_t ChooseAndStartMission(GameController& game, GameplayMissions& missions);

  private:
    void ReachObjective(Engine::SceneObject& objective);
    void EnterMissionTrigger();
    int32_t DrawOrdinaryMission(int32_t count);
};
