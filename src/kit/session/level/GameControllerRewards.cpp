// The end of a level: rewards by the share of time left, the progress save, and the end
// sequence with its waits and panels.
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::CurrencyTypes;
using Generic::GameMode;
using Shared::PlacementNames;
namespace Helpers = LevelHelpers;

void Vrenn_GameController::PayRewards(const LevelData& level, const std::string& noRewards) {
    if (level.LevelRewards.empty()) {
        Engine::Log::Error(noRewards);
        return;
    }
    const std::shared_ptr<SaveData> save = SaveData::Instance();
    for (size_t j = 0; j < level.LevelRewards.size(); ++j) {
        const RewardData& line = level.LevelRewards[j];
        Rewardamount = RewardAmount(level, line);
        // A level with more reward lines than text fields still pays every line.
        if (j < Interface.RewardsText.size())
            Helpers::SetText(Interface.RewardsText[j], std::to_string(Rewardamount));
        // Only coins are credited; other currencies are shown. The coins are saved by the
        // progress update that follows at once.
        if (line.RewardType == CurrencyTypes::Coins && save)
            save->Coins = Helpers::SaturatedSum(save->Coins, Rewardamount);
        Engine::Log::Info("Reward # " + std::to_string(j) + "-> " + std::to_string(Rewardamount) +
                          " " + Shared::NameOf(line.RewardType));
    }
}

// The amount of the last condition whose range holds the whole percentage of time left; when
// none holds, the amount found before (by an earlier line, or 0) stays.
int32_t Vrenn_GameController::RewardAmount(const LevelData& level, const RewardData& line) {
    const int64_t total = int64_t{level.Minutes} * 60 + level.Seconds;
    TimePerct =
        total == 0 ? 0.0f : 100.0f * static_cast<float>(LevelTime) / static_cast<float>(total);
    // Cut the fraction off, kept inside the range of a whole number for a timer run far past
    // its length.
    const double whole = std::trunc(std::isfinite(TimePerct) ? double{TimePerct} : 0.0);
    const auto percent = static_cast<int64_t>(std::fmax(-1e12, std::fmin(1e12, whole)));
    for (const RewardInfo& condition : line.RewardConditions) {
        if (condition.MinMaxTime.x <= percent && percent <= condition.MinMaxTime.y)
            reward = condition.RewardAmount;
    }
    return reward;
}

void Vrenn_GameController::StartEndSequence(bool lost) {
    // A repeated report restarts the sequence instead of running a second one beside it.
    if (endSequence_) StopRoutine(endSequence_);
    endSequence_ = StartRoutine(EndSequence(lost));
}

void Vrenn_GameController::StopLevelClocks() {
    CancelSchedule(timerSchedule_);
    CancelSchedule(clockSchedule_);
    timerSchedule_ = 0;
    clockSchedule_ = 0;
}

Engine::Routine Vrenn_GameController::EndSequence(bool lost) {
    StopLevelClocks();
    if (lost) {
        co_await Engine::WaitSeconds{GameLooseDelay};
        Helpers::SetActive(Interface.LevelFailed, true);
        ShowInterstitial(PlacementNames::LevelFailed);
        co_await Engine::WaitSeconds{1.0f};
    } else {
        UpdateProgress();
        co_await Engine::WaitSeconds{GameWinDelay};
        Helpers::SetActive(WinPanel(), true);
        ShowInterstitial(PlacementNames::LevelComplete);
        co_await Engine::WaitSeconds{1.0f};
    }
    co_await EndSequenceModeStep(lost);
    SetPauseTimeScale();
}

// The last campaign level is crowned with the game-complete panel; survival is no campaign
// level, so its survivor always sees the level-complete panel, and only that one.
const ObjectRef& Vrenn_GameController::WinPanel() const {
    const bool survival = GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode;
    return !survival && currentLevel == PlayableLevels ? Interface.GameComplete
                                                       : Interface.LevelComplete;
}

Engine::Routine Vrenn_GameController::EndSequenceModeStep(bool lost) {
    switch (GameManager::Instance().CurrentGameMode) {
        case GameMode::LevelMode: {
            const LevelData* level = CurrentLevelData();
            Helpers::SetActive(Interface.RewardsPanel, level && level->EnableRewards && !lost);
            co_await Engine::WaitSeconds{0.5f};
            break;
        }
        case GameMode::SurvivalMode:
            // The survivor's level-complete panel is followed by a second interstitial a
            // moment later.
            if (!lost) {
                co_await Engine::WaitSeconds{1.0f};
                ShowInterstitial(PlacementNames::LevelComplete);
            }
            Helpers::SetActive(Interface.RewardsPanel, SurvivalLevel.EnableRewards && !lost);
            co_await Engine::WaitSeconds{0.5f};
            break;
        case GameMode::SandboxMode:
            Helpers::SetActive(Interface.GameComplete, false);
            Helpers::SetActive(Interface.LevelComplete, true);
            ShowInterstitial(PlacementNames::LevelComplete);
            co_await Engine::WaitSeconds{1.0f};
            co_await Engine::WaitSeconds{0.5f};
            break;
    }
}

// A campaign level just won unlocks the next one when it was the highest unlocked; the record
// is saved either way, which also keeps the coins the rewards have just credited. Survival is
// played beside the campaign and never moves it on.
void Vrenn_GameController::UpdateProgress() {
    const bool survival = GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode;
    if (const std::shared_ptr<SaveData> save = SaveData::Instance(); save && !survival) {
        if (currentLevel == save->Level) save->Level = Helpers::SaturatedSum(currentLevel, 1);
    }
    Vrenn_SaveSystem::SaveProgress();
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
