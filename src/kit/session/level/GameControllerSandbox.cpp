// Sandbox mode: the day clock and the queue of tasks, and the sandbox's two reports.
#include <cmath>
#include <random>

#include "engine/core/Random.h"

#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/shared/PositiveSetting.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::GameMode;
namespace Helpers = LevelHelpers;

namespace {

// A whole count of clock units as the clock shows it; a clock that cannot count (a day of no
// length makes every tick infinite) shows 0 rather than converting a non-number.
int64_t WholeUnits(double value, double unitsPerCycle) {
    const double inCycle = std::fmod(std::floor(value), unitsPerCycle);
    return std::isfinite(inCycle) ? static_cast<int64_t>(inCycle) : 0;
}

}  // namespace

void Vrenn_GameController::ActivateSandboxMode() {
    // A day of no length would stop the clock, one of negative length would run it
    // backwards.
    SandboxLevel.GameplayMinutes = Shared::PositiveOrDefault(
        SandboxLevel.GameplayMinutes, SandboxData{}.GameplayMinutes, "Sandbox GameplayMinutes");
    // A full in-game day (1440 in-game minutes) passes in GameplayMinutes of game time, one
    // tick a second: with the default of 4, each tick is 6 in-game minutes.
    SandboxLevel.secondsPerSecond = 1440.0 / SandboxLevel.GameplayMinutes;
    Helpers::SetActive(Interface.GameTimer, true);
    clockSchedule_ = Repeat(0, 1, [this] { SandboxClock(); });
    ActivateSandboxTask();
}

void Vrenn_GameController::ActivateSandboxTask() {
    const auto count = static_cast<int32_t>(SandboxLevel.TaskData.size());
    if (count == 0) return;
    GameManager& manager = GameManager::Instance();
    // The task number lives in the game manager, so a sequential sandbox continues after a
    // scene load where the last session stopped.
    if (SandboxLevel.TaskSequence == Sequences::Random) {
        // From the runtime's generator, so that the game's seed repeats the draw.
        std::mt19937& draw =
            GetRuntime().Service<Engine::RandomSource>().Generator("sandbox tasks");
        manager.SandboxLevel = std::uniform_int_distribution<int32_t>(1, count)(draw);
    } else {
        manager.SandboxLevel = manager.SandboxLevel >= count || manager.SandboxLevel < 0
                                   ? 1
                                   : manager.SandboxLevel + 1;
    }
    currentSandboxLevel = manager.SandboxLevel;
    for (const Task& task : SandboxLevel.TaskData)
        Helpers::SetActive(task.TaskObject, false);
    const Task& task = SandboxLevel.TaskData[currentSandboxLevel - 1];
    Helpers::SetActive(task.TaskObject, true);
    if (EnableSandboxBriefing) ShowBriefing(task.TaskBrief);
}

void Vrenn_GameController::SandboxClock() {
    SandboxData& clock = SandboxLevel;
    clock.totalGameSeconds += clock.secondsPerSecond;
    clock.seconds = clock.totalGameSeconds;
    clock.minutes = clock.totalGameSeconds / 60;
    clock.hours = clock.totalGameSeconds / 3600;
    clock.days = clock.hours / 24;
    clock.months = clock.days / 30;
    clock.years = clock.months / 12;
    clock.GameTime = Helpers::ClockText(WholeUnits(clock.hours, 24), WholeUnits(clock.minutes, 60));
    Helpers::SetText(Interface.TimerText, clock.GameTime);
}

void Vrenn_GameController::TaskComplete() {
    if (GameManager::Instance().CurrentGameMode != GameMode::SandboxMode) return;
    ActivateSandboxTask();
}

void Vrenn_GameController::DayComplete() {
    if (GameManager::Instance().CurrentGameMode != GameMode::SandboxMode) return;
    if (auto* sfx = AvailableSFXController()) {
        sfx->StopMusicLoop();
        sfx->PlaySingleSFX(Generic::SoundType::LevelComplete);
    }
    StartEndSequence(false);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
