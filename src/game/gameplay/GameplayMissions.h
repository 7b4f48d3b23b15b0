#pragma once
// The city's missions: each hero's fixed list, the brief panel, and the mission triggers that
// are switched off while a mission runs and come back when it is complete. A hero's list ends
// with its boss mission (index 6 for the flying hero, 4 for the other two); the hero's
// MissionsBehaviour chooses which mission a trigger starts.
//
// Scene-wide, one of its kind; reached through the shared instance:
//
//     if (GameplayMissions* missions = GameplayMissions::Instance())
//         game.StartRoutine(missions->OnCompleteMission());
//
// The mission routines keep only a reference to this component across their waits, so they may
// run on another component and outlive this one (they stop acting once it is gone).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Text.h"
#include "src/game/gameplay/MissionRecords.h"

class GameplayMissions : public Engine::Component {
  public:
    using ObjectRef = Engine::Ref<Engine::SceneObject>;

    static Engine::Ref<GameplayMissions> instance;
    static GameplayMissions* Instance() { return instance.Get(); }

    // Boss mission indexes of the lists: the flying hero's, and the other two heroes'.
    static constexpr int32_t kAerionBossMission = 6;
    static constexpr int32_t kBossMission = 4;
    // The brief that follows the flying hero's boss mission, once.
    static constexpr const char* kChangeHeroInstruction =
        " Now go to the HeadQuator and change your superhero by clicking the Highlighted Button ";
    static constexpr const char* kMissionCompleted = " Mission Completed! ";

    // ---- authored ----
    // The brief panel's text label, and the panel.
    Engine::Ref<Engine::Text> Description;
    ObjectRef BriefPanel;
    // The touch-controls canvas: hidden while a brief is read, and by the hero's death.
    ObjectRef ControlsCanvas;
    std::vector<AerionMissions> aerionMissions;
    std::vector<KatanorMission> katanorMissions;
    std::vector<FerranoMission> ferranoMissions;
    std::vector<ObjectRef> allMissionTriggers;

    // ---- run-time state ----
    // Index of the mission last started.
    int32_t bossLevel = 0;
    // The live copy of the current mission's enemy group.
    ObjectRef CurrentEnemy;
    // The hero-switch instruction has been shown.
    bool isOnetime = false;
    // A mission has been completed.
    bool IsChangeButtonShowInstruction = false;

    // Publishes the shared instance.
    void Wake() override;
    // Hides the brief panel and every mission's enemy-group template.
    void Start() override;

    // Start mission `index` of the hero's list: 1 s later the brief shows, the enemy group is
    // placed and the touch controls are hidden. An index outside the list logs an error and
    // starts nothing.
    Engine::Routine CallingForAAerionMission(int32_t index);
    Engine::Routine CallingMissionForKatanor(int32_t index);
    Engine::Routine CallingMissionForFerrano(int32_t index);
    // 1 s after the last kill: " Mission Completed! ", the triggers back, the enemy group gone
    // 10 s later, the "Boss LOOP" cue stopped.
    Engine::Routine OnCompleteMission();
    // The brief panel's close button: hides it and brings the touch controls back; after the
    // flying hero's boss mission it shows the hero-switch instruction once.
    void OffPanel();
    // Every mission trigger on; 10 s later the hero's missions take a trigger again.
    void OnAllMissionTriggers();
    void OFFAllMissionTriggers();  // NOLINT(readability-identifier-naming): the game's own name

  private:
    Engine::Routine StartMission(const MissionRecord* mission, int32_t index);
    static Engine::Routine MissionRoutine(Engine::Ref<GameplayMissions> self, MissionRecord mission,
                                          int32_t index);
    static Engine::Routine CompleteMission(Engine::Ref<GameplayMissions> self);
    void ShowBrief(const char* text);
    void SetTriggersActive(bool active);
};
