#pragma once
// The level controller: runs one level of the gameplay scene, in level, survival or sandbox
// mode. The scene holds exactly one, on a scene object tagged "GameController", where the game
// manager binds it (GameManager::InitializeGC) and forwards every progress report to it.
//
// Start-up. When it wakes, the controller joins the game manager's start-up handshake; inside
// it, it resets the gameplay interface, chooses the level and the hero from the way the player
// arrived (GameManager::SessionStartScene), places the heroes and the level's items, and
// activates the level in the session's mode. Configuration faults in the authored data are
// written to the engine log with fixed texts and the start-up goes on with what is valid; only
// a missing level (an empty level list, or a level number outside it) ends it.
//
// While the level runs: one objective at a time with its marker and instruction, a count-down
// timer (level and survival mode) or a day clock with a queue of tasks (sandbox mode), the
// status check that turns progress reports into a win or a loss, and the end sequence with
// its panels, rewards and the progress save. Buttons of the gameplay interface call the public
// handlers below (each button's object is named after its handler).
//
// Every call into the music controller asks GameManager::IsSFXControllerAvailable() first, and
// the settings screen is opened only when it exists and is enabled, so a scene without either
// runs silent and without settings. Ads go to the ads facade, which runs its own readiness
// checks. Main thread only.
//
// The implementation is split by concern: GameControllerStartup.cpp (start-up, heroes,
// spawning), GameControllerSandbox.cpp (sandbox clock and tasks), GameControllerObjectives.cpp
// (objectives, timer, status check), GameControllerRewards.cpp (rewards and the end
// sequence), GameControllerNavigation.cpp (pause, briefing, settings and scene changes) and
// GameControllerCommon.cpp (what they share).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/kit/session/LevelController.h"
#include "src/kit/session/level/LevelRecords.h"
#include "src/shared/GameMode.h"
#include "src/shared/PlacementNames.h"
#include "src/shared/Scenes.h"
#include "src/shared/SoundType.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_GameController : public LevelController {
  public:
    // ---- authored settings ----
    // Where the back button and the end of the last level lead.
    Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;
    // Where the next-level button leads.
    Generic::Scenes NextScene = Generic::Scenes::GamePlay;
    // Leave through the loading screen.
    bool EnableLoadingScreen = false;
    // Mode and level used when the session started in this scene.
    Generic::GameMode ModeType = Generic::GameMode::LevelMode;
    int32_t StartLevel = 1;
    GamePlayUI Interface;
    // Hide every hero object at start.
    bool DeactivateOnStart = false;
    // Hero number n is entry n-1.
    std::vector<PlayerAttributesGameplay> Players;
    // Show the level briefing (level mode).
    bool EnableBriefing = false;
    // Level number n is entry n-1.
    std::vector<LevelData> Levels;
    bool EnableSurvivalBriefing = false;
    LevelData SurvivalLevel;
    // Show each sandbox task's briefing.
    bool EnableSandboxBriefing = false;
    SandboxData SandboxLevel;
    // Show a reason panel when the level is lost.
    bool EnableReason = false;
    // Selected by the index of the loss report.
    std::vector<GameOverReason> Reasons;
    // Seconds of game time between the win or loss and its panel.
    float GameWinDelay = 0;
    float GameLooseDelay = 0;

    // ---- run-time state ----
    int32_t currentLevel = 0;
    int32_t currentSandboxLevel = 0;
    // Hero number chosen for the level.
    int32_t currentPlayer = 0;
    // Seconds left on the level timer.
    int32_t LevelTime = 0;
    int32_t TotalObjectives = 0;
    // Read by the game's mission tutorial.
    int32_t CompletedObjectives = 0;
    int32_t RemainingObjectives = 0;
    // 10 until read from the project settings.
    int32_t PlayableLevels = 10;
    // Timer display parts.
    int32_t minutes = 0;
    int32_t seconds = 0;
    // Timer text last shown.
    std::string currentTime;
    // Amount of the reward line being paid, and the last matching condition's amount.
    int32_t Rewardamount = 0;
    int32_t reward = 0;
    // Percentage of time left at the win.
    float TimePerct = 0;
    // Objectives activated so far.
    int32_t ObjectiveMarkerCount = 0;
    // The hero object currently controlled.
    ObjectRef MainPlayer;
    Generic::Scenes CurrentScene = Generic::Scenes::GamePlay;
    // A scene change has been started; scene changes are one-shot per scene.
    bool StartLoadNextScene = false;

    // ---- lifecycle ----
    void Wake() override;
    // The scene-started step: gameplay music, frame-rate counter, scene analytics.
    void Start() override;
    void OnDestroy() override;

    // ---- reports forwarded by the game manager ----
    // Counts the objective (reason 0) or the loss (its reason index) and decides win, loss or
    // next objective. Level mode and survival mode; in sandbox mode it returns at once. A
    // level ends once: a report after its win or loss is refused with a warning and changes
    // nothing, so a won level never pays its rewards twice. Survival is won when its timer
    // runs out, whatever number of objectives it has.
    void CheckLevelStatus(int32_t ReasonIndex) override;
    // Sandbox: the next task.
    void TaskComplete() override;
    // Sandbox: the day is won.
    void DayComplete() override;
    // Switches the controlled hero (PlayerIndex from 1). The controls shown are those of
    // currentPlayer, which this does not change.
    void SwitchPlayer(int32_t PlayerIndex, bool DisableCurrentPlayer) override;

    // ---- button handlers ----
    void PauseGame();
    void ResumeGame();
    void HideLevelBrief();
    void OpenSettings();
    void LoadCurrentLevel();
    void LoadNextLevel();
    void LoadPreviousLevel();

  private:
    // start-up and spawning
    void InitializeController();
    void InitializeScene();
    bool InitializeLevel();
    void ChooseLevelAndPlayer();
    void InitializePlayers();
    void SpawnPlayers();
    void SpawnSecondaryPlayers(const LevelData& level);
    void SpawnSandboxPlayer();
    void SetupCurrentLevel();
    void ActivateCurrentLevel();
    void ActivateSurvivalMode();
    void ActivateModeLevel();
    void CountObjectives(const LevelData& level);
    void StartLevelTimer(const LevelData& level);
    void ShowBriefing(const std::string& text);
    void HidePlayerControls();

    // sandbox
    void ActivateSandboxMode();
    void ActivateSandboxTask();
    void SandboxClock();

    // objectives, timer and status
    void ActivateObjective();
    void TimerStep();
    void IncreaseTime();
    void ReportTimeUp();
    void RefuseReportAfterTheEnd();
    void LevelLost(int32_t ReasonIndex);
    void LevelWon(bool hasObjectives);
    void ShowReason(int32_t index);

    // rewards and the end sequence
    void PayRewards(const LevelData& level, const std::string& noRewardsMessage);
    int32_t RewardAmount(const LevelData& level, const RewardData& line);
    void StartEndSequence(bool lost);
    Engine::Routine EndSequence(bool lost);
    Engine::Routine EndSequenceModeStep(bool lost);
    const ObjectRef& WinPanel() const;
    void UpdateProgress();
    void StopLevelClocks();

    // navigation
    bool BeginSceneChange();
    void LeaveTo(Generic::Scenes target);
    void WatchFailedSceneChanges();
    void OnSceneChangeFailed();
    void OnSettingsClosed();

    // shared helpers
    // The current entry of Levels, or null when currentLevel lies outside the list.
    LevelData* CurrentLevelData();
    // The level being played in the session's mode: the survival level or the current entry.
    LevelData* ModeLevelData();
    void PlaySound(Generic::SoundType sound);
    void ShowBanner();
    void ShowInterstitial(Shared::PlacementNames placement);
    void SetPauseTimeScale();
    void SetDefaultTimeScale();

    Engine::CallbackId initializeId_ = 0;
    Engine::CallbackId settingsClosedId_ = 0;
    bool settingsClosedRegistered_ = false;
    Engine::ScheduleId timerSchedule_ = 0;
    Engine::ScheduleId clockSchedule_ = 0;
    Engine::RoutineId endSequence_ = 0;
    // The level has been won or lost; it ends once per play, later reports change nothing.
    bool levelEnded_ = false;
    bool levelWon_ = false;
    // What a scene change has altered before the fade-out, put back when the change fails.
    struct SessionBeforeChange {
        int32_t CurrentLevel = 1;
        Generic::Scenes SessionStartScene = Generic::Scenes::GamePlay;
        Generic::Scenes NextSceneToLoad = Generic::Scenes::SplashScreen;
        float timeScale = 1;
    };
    SessionBeforeChange beforeChange_;
    Engine::CallbackId sceneChangeFailedId_ = 0;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
