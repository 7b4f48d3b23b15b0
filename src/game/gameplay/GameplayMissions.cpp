// The city's missions: starting one from a hero's list, completing it, the brief panel and the
// mission triggers.
#include "src/game/gameplay/GameplayMissions.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "src/game/gameplay/MissionsBehaviour.h"
#include "src/game/gameplay/MyAudioManager.h"
#include "src/kit/session/level/LevelHelpers.h"

Engine::Ref<GameplayMissions> GameplayMissions::instance;

namespace {

namespace Helpers = ZelvoInteractive::Ostrel::Controllers::LevelHelpers;

// The brief shows a moment after the trigger, once the hero has stopped in it.
constexpr float kBriefDelay = 1;
// The beaten group stays a while, so the last enemy's fall is seen through.
constexpr float kBeatenGroupLifetime = 10;
// The triggers show again at once, but take the hero only after a pause, so that the hero
// standing in one does not start the next mission straight away.
constexpr float kTriggerRearmDelay = 10;
// Played while a mission runs.
constexpr const char* kMissionLoop = "Boss LOOP";

template <class Record>
void HideTemplates(const std::vector<Record>& missions) {
    for (const Record& mission : missions)
        Helpers::SetActive(mission.EnemiesParent, false);
}

template <class Record>
const MissionRecord* At(const std::vector<Record>& missions, int32_t index, const char* list) {
    if (index >= 0 && static_cast<size_t>(index) < missions.size())
        return &missions[static_cast<size_t>(index)];
    std::string line = "GameplayMissions: there is no mission ";
    line += std::to_string(index);
    line += " in ";
    line += list;
    Engine::Log::Error(line);
    return nullptr;
}

Engine::Routine Nothing() {
    co_return;
}

}  // namespace

void GameplayMissions::Wake() {
    instance = this;
}

void GameplayMissions::Start() {
    Helpers::SetActive(BriefPanel, false);
    HideTemplates(aerionMissions);
    HideTemplates(katanorMissions);
    HideTemplates(ferranoMissions);
}

Engine::Routine GameplayMissions::CallingForAAerionMission(int32_t index) {
    return StartMission(At(aerionMissions, index, "aerionMissions"), index);
}

Engine::Routine GameplayMissions::CallingMissionForKatanor(int32_t index) {
    return StartMission(At(katanorMissions, index, "katanorMissions"), index);
}

Engine::Routine GameplayMissions::CallingMissionForFerrano(int32_t index) {
    return StartMission(At(ferranoMissions, index, "ferranoMissions"), index);
}

Engine::Routine GameplayMissions::StartMission(const MissionRecord* mission, int32_t index) {
    if (!mission) return Nothing();
    // The record is copied: the routine outlives this call and the list may change meanwhile.
    return MissionRoutine(this, *mission, index);
}

Engine::Routine GameplayMissions::MissionRoutine(Engine::Ref<GameplayMissions> self,
                                                 MissionRecord mission, int32_t index) {
    self->bossLevel = index;
    co_await Engine::WaitSeconds(kBriefDelay);
    if (!self) co_return;
    self->ShowBrief(mission.MissionDetail.c_str());
    if (Engine::SceneObject* group = mission.EnemiesParent.Get()) {
        Engine::SceneObject* copy = self->GetRuntime().Instantiate(*group);
        copy->SetActive(true);
        self->CurrentEnemy = copy;
    } else {
        Engine::Log::Warning("GameplayMissions: the mission has no enemy group to place");
    }
    Helpers::SetActive(self->ControlsCanvas, false);
}

Engine::Routine GameplayMissions::OnCompleteMission() {
    return CompleteMission(this);
}

Engine::Routine GameplayMissions::CompleteMission(Engine::Ref<GameplayMissions> self) {
    co_await Engine::WaitSeconds(kBriefDelay);
    if (!self) co_return;
    self->ShowBrief(kMissionCompleted);
    self->OnAllMissionTriggers();
    if (Engine::SceneObject* group = self->CurrentEnemy.Get())
        self->GetRuntime().Destroy(group, kBeatenGroupLifetime);
    self->IsChangeButtonShowInstruction = true;
    if (MyAudioManager* audio = MyAudioManager::Instance()) audio->StopSFX(kMissionLoop);
}

void GameplayMissions::ShowBrief(const char* text) {
    Helpers::SetText(Description, text);
    Helpers::SetActive(BriefPanel, true);
}

void GameplayMissions::OffPanel() {
    Helpers::SetActive(BriefPanel, false);
    // The mission routine hid the controls for the brief; closing it gives them back.
    Helpers::SetActive(ControlsCanvas, true);
    if (IsChangeButtonShowInstruction && bossLevel == kAerionBossMission && !isOnetime) {
        isOnetime = true;
        ShowBrief(kChangeHeroInstruction);
    }
}

void GameplayMissions::OnAllMissionTriggers() {
    SetTriggersActive(true);
    CallLater(kTriggerRearmDelay, [this] {
        for (MissionsBehaviour* hero : GetRuntime().FindObjectsOfType<MissionsBehaviour>(true))
            hero->oneTimeCall = false;
    });
}

void GameplayMissions::OFFAllMissionTriggers() {
    SetTriggersActive(false);
}

void GameplayMissions::SetTriggersActive(bool active) {
    for (const ObjectRef& trigger : allMissionTriggers)
        Helpers::SetActive(trigger, active);
}
