// While a level runs: one objective at a time with its marker and instruction, the count-down
// timer, and the status check that turns progress reports into a win, a loss or the next
// objective.
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/kit/session/level/Vrenn_GameController.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Engine::Log;
using Generic::GameMode;
using Generic::GameState;
using Generic::SoundType;
namespace Helpers = LevelHelpers;

namespace {

constexpr const char* kNoObjectives = "No Objectives have been defined in the inspector !";
// The last seconds of a timer are counted out loud and shown in red.
constexpr int32_t kCountDownSeconds = 15;

}  // namespace

// k objectives have been activated so far out of L: the k-th becomes active (its marker shown,
// the previous one's hidden), or, once all are done (k = L), the last marker is hidden.
void Vrenn_GameController::ActivateObjective() {
    const LevelData* level = CurrentLevelData();
    if (!level) return;
    const auto& objectives = level->Objectives;
    const auto count = static_cast<int32_t>(objectives.size());
    const int32_t k = ObjectiveMarkerCount;
    if (k < 0 || k > count) return;
    if (k > 0) Helpers::SetActive(objectives[k - 1].ObjectiveMarker, false);
    if (k == count) return;
    Helpers::SetActive(objectives[k].ObjectiveMarker, true);
    Helpers::SetText(Interface.ObjectiveText, objectives[k].Instruction);
    ++ObjectiveMarkerCount;
    // The briefing belongs to the level's first activation only.
    if (EnableBriefing && CompletedObjectives == 0) ShowBriefing(level->LevelBrief);
}

// Once a second of game time while the level timer runs.
void Vrenn_GameController::TimerStep() {
    GameManager& manager = GameManager::Instance();
    if (manager.CurrentGameState == GameState::GamePaused ||
        manager.CurrentGameState == GameState::GameLoose)
        return;
    if (LevelTime >= 0 && manager.Objectives > 0) --LevelTime;
    minutes = LevelTime / 60;
    seconds = LevelTime % 60;
    currentTime = Helpers::ClockText(minutes, seconds);
    Helpers::SetText(Interface.TimerText, currentTime);
    if (LevelTime >= 1 && LevelTime <= kCountDownSeconds) {
        // Red from here on: nothing turns it back for this level.
        if (Interface.TimerText) Interface.TimerText->SetColor(Engine::Color::Red());
        PlaySound(SoundType::CountDown);
    }
    if (LevelTime == 0 && manager.CurrentGameState != GameState::GameLoose &&
        manager.Objectives > 0)
        ReportTimeUp();
}

// Time is up with objectives open: a survivor has made it, a level is lost; the sandbox has
// no timer of this kind.
void Vrenn_GameController::ReportTimeUp() {
    GameManager& manager = GameManager::Instance();
    switch (manager.CurrentGameMode) {
        case GameMode::SurvivalMode:
            manager.ObjectiveComplete();
            break;
        case GameMode::LevelMode:
            manager.GameLoose(0);
            break;
        case GameMode::SandboxMode:
            break;
    }
}

// Thirty more seconds on the level timer.
void Vrenn_GameController::IncreaseTime() {
    LevelTime = Helpers::SaturatedSum(LevelTime, 30);
}

void Vrenn_GameController::CheckLevelStatus(int32_t ReasonIndex) {
    // Survival ends through the same check as a level, so that its timer's completion report
    // (or a loss) finishes it; the sandbox ends by its own day-complete report.
    if (GameManager::Instance().CurrentGameMode == GameMode::SandboxMode) return;
    LevelData* level = ModeLevelData();
    if (!level) return;  // the start-up found no level to play
    if (levelEnded_) {
        // Paying, saving and the end panels belong to the one end of this play.
        RefuseReportAfterTheEnd();
        return;
    }
    // Counted on every check, also on one that reports a loss.
    if (CompletedObjectives != TotalObjectives) {
        if (CompletedObjectives >= 0 &&
            CompletedObjectives < static_cast<int64_t>(level->Objectives.size()))
            level->Objectives[CompletedObjectives].OnObjectiveComplete.Invoke();
        ++CompletedObjectives;
    }
    GameManager& manager = GameManager::Instance();
    if (manager.CurrentGameState == GameState::GameLoose) {
        LevelLost(ReasonIndex);
        return;
    }
    const bool levelMode = manager.CurrentGameMode == GameMode::LevelMode;
    // A survivor has made it when the time is up, however many objectives were authored.
    const bool survived = !levelMode && level->EnableTimer && LevelTime <= 0;
    if (manager.Objectives >= 1 && !survived) {
        RemainingObjectives = manager.Objectives;
        // Survival shows no objectives; a level moves on to its next one.
        if (!levelMode) return;
        if (!level->Objectives.empty()) {
            ActivateObjective();
        } else {
            Log::Warning(kNoObjectives);
        }
        return;
    }
    RemainingObjectives = 0;
    LevelWon(!level->Objectives.empty());
}

// The game manager lets a completion through after any end, and a loss through after a win.
void Vrenn_GameController::RefuseReportAfterTheEnd() {
    if (!levelWon_) {
        Log::Warning("Objective Complete is being called after the level was lost !");
    } else if (GameManager::Instance().CurrentGameState == GameState::GameLoose) {
        Log::Warning("Game loose is being called after the level was won !");
    } else {
        Log::Warning("Level Complete is being called multiple times !");
    }
}

void Vrenn_GameController::LevelLost(int32_t ReasonIndex) {
    levelEnded_ = true;
    if (EnableReason) ShowReason(ReasonIndex);
    if (auto* sfx = AvailableSFXController()) {
        sfx->StopMusicLoop();
        sfx->PlaySingleSFX(SoundType::LevelFailed);
    }
    StartEndSequence(true);
}

void Vrenn_GameController::LevelWon(bool hasObjectives) {
    levelEnded_ = true;
    levelWon_ = true;
    const bool levelMode = GameManager::Instance().CurrentGameMode == GameMode::LevelMode;
    if (levelMode) {
        // The activation past the last objective hides its marker.
        if (hasObjectives) {
            ActivateObjective();
        } else {
            Log::Warning(kNoObjectives);
        }
    }
    LevelData& level = *ModeLevelData();
    if (level.EnableRewards)
        PayRewards(level, levelMode ? "No rewards have been defined in the inspector for Level: " +
                                          std::to_string(currentLevel) + " !"
                                    : "No rewards have been defined in the inspector for "
                                      "Survival Level !");
    if (auto* sfx = AvailableSFXController()) {
        sfx->StopMusicLoop();
        sfx->PlaySingleSFX(SoundType::LevelComplete);
    }
    StartEndSequence(false);
}

void Vrenn_GameController::ShowReason(int32_t index) {
    if (index < 0 || index >= static_cast<int64_t>(Reasons.size())) {
        Log::Error("Game over reason for index " + std::to_string(index) + " does not exist !");
        return;
    }
    const GameOverReason& reason = Reasons[index];
    if (Interface.ReasonIcon) Interface.ReasonIcon->SetImage(reason.Icon);
    Helpers::SetText(Interface.ReasonText, reason.Reason);
    Helpers::SetActive(Interface.ReasonPanel, true);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
