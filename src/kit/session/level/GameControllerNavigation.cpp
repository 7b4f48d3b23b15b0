// The gameplay interface's buttons: pause, resume, briefing, settings, and the three ways out
// of the scene.
#include <string>

#include "engine/core/Runtime.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SceneFlow.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/shared/SharedUtils.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;
using Generic::SoundType;
using Shared::PlacementNames;
namespace Helpers = LevelHelpers;

void Vrenn_GameController::PauseGame() {
    ShowBanner();
    PlaySound(SoundType::ButtonPressed);
    ShowInterstitial(PlacementNames::PauseScreen);
    ShowBanner();
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
    Helpers::SetActive(Interface.PauseScreen, true);
    if (auto* sfx = AvailableSFXController()) sfx->PauseMusicLoop();
    SetPauseTimeScale();
}

void Vrenn_GameController::ResumeGame() {
    ShowBanner();
    SetDefaultTimeScale();
    PlaySound(SoundType::ButtonPressed);
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
    if (auto* sfx = AvailableSFXController()) sfx->ResumMusicLoop();
    Helpers::SetActive(Interface.PauseScreen, false);
}

void Vrenn_GameController::HideLevelBrief() {
    SetDefaultTimeScale();
    PlaySound(SoundType::ButtonPressed);
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
    Helpers::SetActive(Interface.LevelBrief, false);
}

void Vrenn_GameController::OpenSettings() {
    Vrenn_GameSettings* settings = Vrenn_GameSettings::Instance();
    if (!settings || !settings->IsActiveAndEnabled()) {
        Shared::SharedUtils::ShowWarning_Vrenn(
            "Vrenn_GameSettings is not present in the scene or it is disabled: OpenSettings()");
        return;
    }
    if (auto* sfx = AvailableSFXController()) sfx->PauseMusicLoop();
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
    // Once per controller: the settings screen outlives this scene, and a handler per opening
    // would resume the game several times over.
    if (!settingsClosedRegistered_) {
        settingsClosedId_ =
            Vrenn_GameSettings::OnGameSettingsClosed.Add(*this, [this] { OnSettingsClosed(); });
        settingsClosedRegistered_ = true;
    }
    settings->OpenSettings(true);
}

void Vrenn_GameController::OnSettingsClosed() {
    ShowBanner();
    if (auto* sfx = AvailableSFXController()) sfx->ResumMusicLoop();
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

// Scene changes are one-shot: a second press during the fade starts nothing.
bool Vrenn_GameController::BeginSceneChange() {
    if (StartLoadNextScene) return false;
    const GameManager& manager = GameManager::Instance();
    beforeChange_ = {manager.CurrentLevel, manager.SessionStartScene, manager.NextSceneToLoad,
                     GetRuntime().GetTime().timeScale};
    StopAllRoutines();
    SetDefaultTimeScale();
    PlaySound(SoundType::ButtonPressed);
    StartLoadNextScene = true;
    return true;
}

// The fade system is persistent and this controller is not: the handler holds it weakly and
// leaves with it (OnDestroy).
void Vrenn_GameController::WatchFailedSceneChanges() {
    FadeSystem* fade = FadeSystem::Instance();
    if (!fade || sceneChangeFailedId_) return;
    sceneChangeFailedId_ = fade->OnSceneChangeFailed.Add(
        [self = Engine::Ref<Vrenn_GameController>(this)](const std::string&) {
            if (self) self->OnSceneChangeFailed();
        });
}

// The scene asked for does not exist; the scene manager has said so and the fader is
// clearing again. The player stays behind the panel they pressed on, so the button press is
// undone: the session is as before it and the next button works.
void Vrenn_GameController::OnSceneChangeFailed() {
    if (!StartLoadNextScene) return;
    GameManager& manager = GameManager::Instance();
    manager.CurrentLevel = beforeChange_.CurrentLevel;
    manager.SessionStartScene = beforeChange_.SessionStartScene;
    manager.NextSceneToLoad = beforeChange_.NextSceneToLoad;
    GetRuntime().GetTime().timeScale = beforeChange_.timeScale;
    StartLoadNextScene = false;
}

void Vrenn_GameController::LeaveTo(Scenes target) {
    LeaveForScene(target, EnableLoadingScreen);
}

void Vrenn_GameController::LoadCurrentLevel() {
    if (!BeginSceneChange()) return;
    if (EnableLoadingScreen) {
        LeaveTo(CurrentScene);
    } else if (FadeSystem* fade = FadeSystem::Instance()) {
        fade->LoadScene(GetRuntime().Scenes().ActiveSceneName());
    }
}

void Vrenn_GameController::LoadNextLevel() {
    if (!BeginSceneChange()) return;
    GameManager& manager = GameManager::Instance();
    manager.SessionStartScene = Scenes::LoadingScreen;
    switch (manager.CurrentGameMode) {
        case GameMode::SandboxMode:
            LeaveTo(NextScene);
            break;
        case GameMode::SurvivalMode:
            LeaveTo(PreviousScene);
            break;
        case GameMode::LevelMode:
            // After the last playable level there is no next one: back to where the player
            // came from.
            if (currentLevel == PlayableLevels) {
                LeaveTo(PreviousScene);
            } else {
                ++manager.CurrentLevel;
                LeaveTo(NextScene);
            }
            break;
    }
}

void Vrenn_GameController::LoadPreviousLevel() {
    if (!BeginSceneChange()) return;
    LeaveTo(PreviousScene);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
