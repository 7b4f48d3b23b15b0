#pragma once
// The game kit's one process-wide session object. It is attached to no scene, made on first
// use and kept until the app (the game's runtime) ends.
//
// It carries the player's choices across scene loads (level, hero, mode, the screen that
// started the session, the next scene for the loading screen), holds the state of the running
// level, and is the single entry point through which game code reports progress; each report
// is forwarded to the bound level controller (GC). Without a bound controller the reports
// update the session fields only.
//
// Start-up handshake, run by every screen controller when it wakes:
//
//     initializeId = GameManager::Instance().OnGameInitialized.Add([this] { InitializeController();
//     }); GameManager::Instance().InitializeGame();
//     ...
//     void InitializeController() {
//         GameManager::Instance().OnGameInitialized.Remove(initializeId);
//         ...
//     }
//
// The first InitializeGame of the process loads the save record; every call then runs the
// waiting controllers at once, in the order they were added, so a screen is initialised when
// its own call returns. Each controller removes itself, so the next scene's call does not run
// it again.
//
// Main thread only.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/kit/session/LevelController.h"
#include "src/shared/GameMode.h"
#include "src/shared/GameState.h"
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class GameManager {
  public:
    // The one instance, made on first call together with the persistent services
    // (CreateGameObjects).
    static GameManager& Instance();
    // The instance if it was made; never makes it.
    static GameManager* Existing();

    // Screen controllers waiting for InitializeGame.
    Engine::Event<> OnGameInitialized;
    // Level number, counted from 1.
    int32_t CurrentLevel = 1;
    // The current sandbox task, counted from 1; 0 before the first.
    int32_t SandboxLevel = 0;
    // Hero number, counted from 1.
    int32_t CurrentPlayer = 1;
    // Objectives still to complete in the current level.
    int32_t Objectives = 1;
    // The screen that handed over to gameplay; GamePlay when the gameplay scene was opened with
    // no screen before it.
    Generic::Scenes SessionStartScene = Generic::Scenes::GamePlay;
    // The scene the loading screen loads.
    Generic::Scenes NextSceneToLoad = Generic::Scenes::SplashScreen;
    Generic::GameMode CurrentGameMode = Generic::GameMode::LevelMode;
    Generic::GameState CurrentGameState = Generic::GameState::None;
    // The level controller of the loaded gameplay scene; reads as absent once that scene is
    // gone, until the next gameplay scene binds its own.
    Engine::Ref<LevelController> GC;

    // Loads the save record on the first call of the process, then runs OnGameInitialized.
    void InitializeGame();
    // Creation-time set-up: the shared project data and the persistent fade system.
    void CreateGameObjects();
    void RegisterAdsCounter();

    // Whether the music and sound controller exists and is alive; kit code asks before every
    // sound request, so scenes without the controller stay silent.
    bool IsSFXControllerAvailable() const;
    // The controller sits in the screens above the session; it registers how to find it when it
    // wakes, so a program that never made one reports none.
    static void RegisterSFXControllerCheck(bool (*isAlive)());
    // Binds GC to the level controller on the scene object tagged "GameController".
    void InitializeGC();

    // ---- progress reports ----
    // One objective is done; the status check runs even when none was left.
    void ObjectiveComplete();
    // The player has lost; the first report wins, later ones are refused with a warning.
    void GameLoose(int32_t reasonIndex);
    void TaskComplete();
    // The sandbox day is over (a win); the first report wins.
    void DayComplete();
    void SwitchPlayer(int32_t index, bool active);
    // The level timer does not count while the state is GamePaused.
    void PauseTimer();
    void ResumeTimer();
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
