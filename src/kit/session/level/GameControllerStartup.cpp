// Start-up of the level controller: the handshake, the reset of the gameplay interface, the
// choice of level and hero, the heroes and their placement, and the activation of the level in
// the session's mode.
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/framerate/FrameRateCounter.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Engine::Log;
using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;
using Settings::VrennSettings;
namespace Helpers = LevelHelpers;

namespace {

bool IsHeroIndex(int64_t index, size_t count) {
    return index >= 0 && index < static_cast<int64_t>(count);
}

}  // namespace

void Vrenn_GameController::Wake() {
    GameManager& manager = GameManager::Instance();
    // Owned by this controller: should the handler outlive this scene unrun, it is dropped.
    initializeId_ = manager.OnGameInitialized.Add(*this, [this] { InitializeController(); });
    manager.InitializeGame();
}

void Vrenn_GameController::InitializeController() {
    GameManager& manager = GameManager::Instance();
    manager.OnGameInitialized.Remove(initializeId_);
    manager.InitializeGC();
    WatchFailedSceneChanges();
    InitializeScene();
    if (!InitializeLevel()) return;
    InitializePlayers();
    // The mode is settled before the heroes are placed, because where they go depends on it: a
    // scene opened on its own in survival mode places its hero at the survival spawn point.
    if (manager.SessionStartScene == Scenes::GamePlay) manager.CurrentGameMode = ModeType;
    SpawnPlayers();
    ActivateModeLevel();
    Plexa::AdsManager::LevelStartEvent(currentLevel);
}

void Vrenn_GameController::Start() {
    if (auto* sfx = AvailableSFXController()) sfx->PlayMusicLoop(Generic::SoundType::GamePlayMusic);
    if (auto* counter = GetRuntime().FindObjectOfType<Platform::FrameRate::FrameRateCounter>(true))
        counter->Show(VrennSettings::GetProjectStage() != Settings::Stage::PRODUCTION);
    Plexa::AdsManager::SceneLoadEvent("GamePlay");
}

// The handshake registration needs no clean-up: it removes itself as soon as it runs, which is
// inside the wake that made it.
void Vrenn_GameController::OnDestroy() {
    if (settingsClosedRegistered_)
        Vrenn_GameSettings::OnGameSettingsClosed.Remove(settingsClosedId_);
    settingsClosedRegistered_ = false;
    if (FadeSystem* fade = FadeSystem::Instance(); fade && sceneChangeFailedId_)
        fade->OnSceneChangeFailed.Remove(sceneChangeFailedId_);
    sceneChangeFailedId_ = 0;
}

void Vrenn_GameController::InitializeScene() {
    SetDefaultTimeScale();
    GameManager::Instance().CurrentGameState = GameState::None;
    CurrentScene = Scenes::GamePlay;
    PlayableLevels = VrennSettings::GetPlayableLevels();
    GetRuntime().Service<Engine::AudioSystem>().SetListenerPaused(false);
    for (const ObjectRef& panel :
         {Interface.PauseScreen, Interface.LevelBrief, Interface.LevelFailed,
          Interface.LevelComplete, Interface.GameComplete, Interface.RewardsPanel,
          Interface.GameTimer, Interface.ReasonPanel})
        Helpers::SetActive(panel, false);
    ShowBanner();
}

bool Vrenn_GameController::InitializeLevel() {
    if (Levels.empty()) {
        Log::Error("You have not defined any levels in the editor!");
        return false;
    }
    for (const LevelData& level : Levels)
        Helpers::SetActive(level.LevelObject, false);
    Helpers::SetActive(SurvivalLevel.LevelObject, false);
    ChooseLevelAndPlayer();
    // Without level data there is nothing to play, in any mode: every mode reads the current
    // entry of Levels when it places the heroes.
    if (!CurrentLevelData()) {
        Log::Error("Level->" + std::to_string(currentLevel) + " is not one of the " +
                   std::to_string(Levels.size()) + " levels defined in the editor!");
        return false;
    }
    GameManager::Instance().CurrentLevel = currentLevel;
    StartLevel = currentLevel;
    return true;
}

// The hero chosen on the player selection screen is used only when the player came straight
// from there; every other way into a level plays the level's own primary hero.
void Vrenn_GameController::ChooseLevelAndPlayer() {
    GameManager& manager = GameManager::Instance();
    bool levelsOwnHero = true;
    switch (manager.SessionStartScene) {
        case Scenes::SplashScreen:
        case Scenes::LoadingScreen:
        case Scenes::MainMenu:
        case Scenes::LevelSelection:
            currentLevel = manager.CurrentLevel;
            break;
        case Scenes::PlayerSelection:
            currentLevel = manager.CurrentLevel;
            currentPlayer = manager.CurrentPlayer;
            levelsOwnHero = false;
            break;
        case Scenes::GamePlay:
            currentLevel = StartLevel;
            break;
        default:
            levelsOwnHero = false;
            break;
    }
    if (const LevelData* level = CurrentLevelData(); level && levelsOwnHero)
        currentPlayer = Helpers::SaturatedSum(level->PrimaryPlayer.PlayerIndex, 1);
}

void Vrenn_GameController::InitializePlayers() {
    if (Players.empty()) {
        Log::Error("No Players have been assigned in the inspector !");
        return;
    }
    for (const PlayerAttributesGameplay& player : Players) {
        if (DeactivateOnStart) Helpers::SetActive(player.PlayerObject, false);
        Helpers::SetControlsInPlay(player.PlayerControls, false);
    }
}

void Vrenn_GameController::SpawnPlayers() {
    const size_t count = Players.size();
    if (count == 0) return;
    // A hero number below 1 is as unassigned as one above the list.
    if (currentPlayer < 1 || currentPlayer > static_cast<int64_t>(count)) {
        Log::Error("Player->" + std::to_string(currentPlayer) +
                   " has not been assigned in the inspector !");
        return;
    }
    const GameMode mode = GameManager::Instance().CurrentGameMode;
    const LevelData& level = *CurrentLevelData();
    if (IsHeroIndex(level.PrimaryPlayer.PlayerIndex, count)) {
        const PlayerSpawn& primary =
            mode == GameMode::SurvivalMode ? SurvivalLevel.PrimaryPlayer : level.PrimaryPlayer;
        Helpers::Place(Players[currentPlayer - 1].PlayerObject, primary.SpawnPoint);
        SwitchPlayer(currentPlayer, true);
    }
    switch (mode) {
        case GameMode::SurvivalMode:
            SpawnSecondaryPlayers(SurvivalLevel);
            break;
        case GameMode::SandboxMode:
            SpawnSandboxPlayer();
            break;
        case GameMode::LevelMode:
            SpawnSecondaryPlayers(level);
            break;
    }
}

void Vrenn_GameController::SpawnSecondaryPlayers(const LevelData& level) {
    if (!level.EnableSecondaryPlayers) return;
    if (level.SecondaryPlayers.empty()) {
        Log::Warning("You have not specified any secondary players for Level->" +
                     std::to_string(currentLevel));
        return;
    }
    for (const PlayerSpawn& secondary : level.SecondaryPlayers) {
        const std::string index = std::to_string(secondary.PlayerIndex);
        if (secondary.PlayerIndex == level.PrimaryPlayer.PlayerIndex) {
            Log::Error("Secondary player at Index->" + index + " already specified as primary !");
        } else if (!IsHeroIndex(secondary.PlayerIndex, Players.size())) {
            Log::Error("Player at Index->" + index + " has not been assigned in the inspector !");
        } else {
            Helpers::Place(Players[secondary.PlayerIndex].PlayerObject, secondary.SpawnPoint);
        }
    }
}

void Vrenn_GameController::SpawnSandboxPlayer() {
    const PlayerSpawn& spawn = SandboxLevel.PrimaryPlayer;
    // A negative index is refused like one past the end rather than read outside the list.
    if (!IsHeroIndex(spawn.PlayerIndex, Players.size())) {
        Log::Error("Player at Index-> " + std::to_string(spawn.PlayerIndex) +
                   " does not exist in Players array !");
        return;
    }
    Helpers::Place(Players[spawn.PlayerIndex].PlayerObject, spawn.SpawnPoint);
}

void Vrenn_GameController::SwitchPlayer(int32_t PlayerIndex, bool DisableCurrentPlayer) {
    const size_t count = Players.size();
    if (PlayerIndex < 1 || PlayerIndex > static_cast<int64_t>(count)) {
        Log::Error("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
        return;
    }
    if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetActive(false);
    HidePlayerControls();
    // The controls put in play are those of the level's hero (currentPlayer), whichever hero
    // is asked for; a start-up that never chose a hero has no controls to show.
    if (currentPlayer >= 1 && currentPlayer <= static_cast<int64_t>(count)) {
        const PlayerAttributesGameplay& chosen = Players[currentPlayer - 1];
        Helpers::SetActive(chosen.PlayerObject, true);
        Helpers::SetControlsInPlay(chosen.PlayerControls, true);
    }
    MainPlayer = Players[PlayerIndex - 1].PlayerObject;
    Helpers::SetActive(MainPlayer, true);
}

void Vrenn_GameController::HidePlayerControls() {
    for (const PlayerAttributesGameplay& player : Players)
        Helpers::SetControlsInPlay(player.PlayerControls, false);
}

void Vrenn_GameController::ActivateModeLevel() {
    switch (GameManager::Instance().CurrentGameMode) {
        case GameMode::SandboxMode:
            ActivateSandboxMode();
            break;
        case GameMode::SurvivalMode:
            ActivateSurvivalMode();
            break;
        case GameMode::LevelMode:
            SetupCurrentLevel();
            ActivateCurrentLevel();
            break;
    }
}

void Vrenn_GameController::SetupCurrentLevel() {
    const LevelData& level = *CurrentLevelData();
    if (level.Objectives.empty()) {
        Log::Error("No Objectives have been defined in the inspector !");
    }
    for (size_t j = 0; j < level.Objectives.size(); ++j) {
        Helpers::SetActive(level.Objectives[j].ObjectiveMarker, false);
        if (level.Objectives[j].Instruction.empty())
            Log::Warning("Please write insctruction for Level->" + std::to_string(currentLevel) +
                         " Objective->" + std::to_string(j + 1) + " in the inspector !");
    }
    for (const ItemSpawner& item : level.Items)
        Helpers::Place(item.Item, item.SpawnPoint);
    if (level.EnableRewards && level.LevelRewards.empty())
        Log::Error("No Rewards have been defined in the inspector !");
}

void Vrenn_GameController::ActivateCurrentLevel() {
    Engine::Runtime& runtime = GetRuntime();
    for (size_t i = 0; i < Levels.size(); ++i) {
        const LevelData& level = Levels[i];
        if (static_cast<int64_t>(i) == currentLevel - 1) {
            Helpers::SetActive(level.LevelObject, true);
        } else if (level.LevelObject) {
            runtime.Destroy(level.LevelObject.Get());
        }
        // The hero stands where it was placed; the spawn markers are no longer needed.
        if (level.PrimaryPlayer.SpawnPoint)
            runtime.Destroy(level.PrimaryPlayer.SpawnPoint->Parent());
    }
    LevelData& level = *CurrentLevelData();
    CountObjectives(level);
    StartLevelTimer(level);
    if (!level.Objectives.empty()) ActivateObjective();
}

void Vrenn_GameController::CountObjectives(const LevelData& level) {
    TotalObjectives = static_cast<int32_t>(level.Objectives.size());
    RemainingObjectives = TotalObjectives;
    CompletedObjectives = 0;
    GameManager::Instance().Objectives = TotalObjectives;
}

void Vrenn_GameController::StartLevelTimer(const LevelData& level) {
    LevelTime = Helpers::SaturatedSum(int64_t{level.Minutes} * 60, level.Seconds);
    if (!level.EnableTimer) {
        Helpers::SetActive(Interface.GameTimer, false);
        return;
    }
    Helpers::SetActive(Interface.GameTimer, true);
    // Shown as authored (0 minutes 90 seconds reads 00:90) until the first tick counts.
    minutes = level.Minutes;
    seconds = level.Seconds;
    Helpers::SetText(Interface.TimerText, Helpers::ClockText(minutes, seconds));
    timerSchedule_ = Repeat(0, 1, [this] { TimerStep(); });
}

void Vrenn_GameController::ActivateSurvivalMode() {
    // Survival has no reasons to show and no objective text: the player only has to last.
    EnableReason = false;
    if (Interface.ObjectiveText) Interface.ObjectiveText->GetSceneObject().SetActive(false);
    CountObjectives(SurvivalLevel);
    StartLevelTimer(SurvivalLevel);
    for (const LevelData& level : Levels) {
        if (level.LevelObject) GetRuntime().Destroy(level.LevelObject.Get());
    }
    Helpers::SetActive(SurvivalLevel.LevelObject, true);
    for (const ItemSpawner& item : SurvivalLevel.Items)
        Helpers::Place(item.Item, item.SpawnPoint);
    if (EnableSurvivalBriefing) ShowBriefing(SurvivalLevel.LevelBrief);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
