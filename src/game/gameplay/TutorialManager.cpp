/*
 * Runs the tutorial as a loop of timed steps: a delayed routine opens the panel for the step at
 * `index` and marks the game paused, and completing an objective closes it, advances `index` and
 * schedules the next. The loop starts only in a tutorial game and ends once the level's completed
 * count reaches kLastObjective.
 */
#include "src/game/gameplay/TutorialManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "src/game/gameplay/GameController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/shared/GameState.h"
#include "src/shared/VrennSettings.h"

Engine::Ref<TutorialManager> TutorialManager::instance;

namespace {

using ZelvoInteractive::Ostrel::Controllers::GameManager;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController;
using ZelvoInteractive::Ostrel::Generic::GameState;
using ZelvoInteractive::Ostrel::Settings::VrennSettings;
namespace Helpers = ZelvoInteractive::Ostrel::Controllers::LevelHelpers;

// The level's completed objectives; none without a level controller.
int32_t CompletedObjectives() {
    GameManager& manager = GameManager::Instance();
    // The cast gives null for an absent or different controller type, and the count then reads as
    // 0.
    auto* level = dynamic_cast<Vrenn_GameController*>(manager.GC.Get());
    return level ? level->CompletedObjectives : 0;
}

}  // namespace

void TutorialManager::Wake() {
    instance = this;
}

void TutorialManager::Start() {
    GameController* game = GameController::Instance();
    if (game && game->IsTutorial) StartRoutine(UpdateTutorialText(kFirstStepDelay));
}

Engine::Routine TutorialManager::UpdateTutorialText(float value) {
    return ShowStepAfter(this, value);
}

// Only a reference to the manager is kept over the wait: the routine may run on another
// component, and stops acting once the manager is gone.
Engine::Routine TutorialManager::ShowStepAfter(Engine::Ref<TutorialManager> self, float value) {
    co_await Engine::WaitSeconds(value);
    // The reference is tested after the wait because the manager may be destroyed meanwhile.
    if (self) self->ShowStep();
}

void TutorialManager::ShowStep() {
    Helpers::SetActive(Panel, true);
    if (const Tutorials* step = Current()) {
        Helpers::SetText(Text, step->Texts);
        Helpers::SetActive(step->Pointer, true);
        Helpers::SetActive(step->Button, true);
    } else {
        std::string line = "TutorialManager: there is no step ";
        line += std::to_string(index);
        Engine::Log::Warning(line);
    }
    // Reached even when no step matches `index`, so the panel still opens and the state still
    // changes.
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
}

void TutorialManager::ClosePanel() {
    Helpers::SetActive(Panel, false);
    GetRuntime().GetTime().timeScale = VrennSettings::GetDefaultTimeScale();
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

// `value` is the wait in seconds before the next panel, not a step number: the look pad passes 2,
// so the next step shows two seconds later.
void TutorialManager::ObjectiveCompleted(float value) {
    ClosePanel();
    GameManager::Instance().ObjectiveComplete();
    // Must run before `index` moves on, or the next step's pointer would be hidden instead.
    if (const Tutorials* step = Current()) Helpers::SetActive(step->Pointer, false);
    // The signed cast matters for an empty list: 0 - 1 gives -1 and `index` stays put, where
    // unsigned arithmetic would wrap. With three steps it goes 0, 1, 2 and then stays at 2.
    if (index < static_cast<int32_t>(TutorialTexts.size()) - 1) ++index;
    if (CompletedObjectives() < kLastObjective) StartRoutine(UpdateTutorialText(value));
}

const Tutorials* TutorialManager::Current() const {
    if (index < 0 || static_cast<size_t>(index) >= TutorialTexts.size()) return nullptr;
    return &TutorialTexts[static_cast<size_t>(index)];
}
