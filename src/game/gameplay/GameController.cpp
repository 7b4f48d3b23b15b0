// Start-up, the dead-enemy counter and the pause menu of the gameplay controller.
#include "src/game/gameplay/GameController.h"

#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/interface/Picture.h"
#include "engine/log/Log.h"
#include "platform/touch/TouchButton.h"
#include "src/game/gameplay/GameplayMissions.h"
#include "src/game/gameplay/TutorialManager.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/shared/EnumNames.h"
#include "src/shared/PlacementNames.h"
#include "src/shared/Scenes.h"
#include "src/shared/VrennSettings.h"

Engine::Ref<GameController> GameController::instance;

namespace {

using ZelvoInteractive::Ostrel::Controllers::FadeSystem;
using ZelvoInteractive::Ostrel::Controllers::GameManager;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_GameSettings;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SFXController;
using ZelvoInteractive::Ostrel::Generic::Scenes;
using ZelvoInteractive::Ostrel::Settings::VrennSettings;
using ZelvoInteractive::Plexa::AdsManager;
using ZelvoInteractive::Shared::NameOf;
using ZelvoInteractive::Shared::PlacementNames;
namespace Helpers = ZelvoInteractive::Ostrel::Controllers::LevelHelpers;

// The world crawls behind the pause menu instead of stopping, so it still looks alive.
constexpr float kPauseMenuTimeScale = 0.1f;

}  // namespace

void GameController::Wake() {
    // Published before the session is joined, so code reached from InitializeGame can already find
    // this controller.
    instance = this;
    GameManager& manager = GameManager::Instance();
    manager.InitializeGame();
    if (manager.IsSFXControllerAvailable()) {
        if (Vrenn_SFXController* sfx = Vrenn_SFXController::Instance())
            sfx->PlayMusicLoop(ZelvoInteractive::Ostrel::Generic::SoundType::GamePlayMusic);
    }
}

void GameController::Start() {
    SetTimeScale(1);
    StartRoutine(SetUpAfterFirstFrame());
}

// The set-up waits for the end of the first frame, so that everything else in the scene (the
// level controller's own placement of the heroes included) has started before it.
Engine::Routine GameController::SetUpAfterFirstFrame() {
    co_await Engine::EndOfFrame();
    if (IsTutorial) {
        TutorialControlls();
    } else {
        setupController();
    }
    // Follows both set-ups, so the counter ends hidden whichever of them ran.
    Helpers::SetActive(counterPanel, false);
}

// The kill is counted and shown before it is compared, so the last one needed completes the goal:
// with a total of 3, the first two calls return at 1/3 and 2/3, and the third shows 3/3 and goes
// on. With a total of 0 the very first kill completes.
void GameController::CheckEnemiesCounter() {
    ++CurrentCountDead;
    UpdateTextCounter(CurrentCountDead, TotalCountDead);
    if (CurrentCountDead < TotalCountDead) return;
    if (!IsTutorial) {
        if (GameplayMissions* missions = GameplayMissions::Instance()) {
            // The completion runs as a routine, so the fight reset and the hiding of the panel
            // below do not wait for it to finish.
            StartRoutine(missions->OnCompleteMission());
        } else {
            Engine::Log::Info(
                "GameController: no missions component; the mission completes "
                "without its mission-complete step");
        }
        ResetPlayerSequenceFight();
        Helpers::SetActive(counterPanel, false);
        return;
    }
    // The count is not reset here, so later kills still reach this point; without the latch each
    // of them would advance i and complete another objective.
    if (OneTimeCall) return;
    OneTimeCall = true;
    // The index moves before the trigger is switched on: with i at 0, the objective completed now
    // switches on ObjectiveTrigger[1], not entry 0.
    ++i;
    ObjectiveOn();
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->ObjectiveCompleted(0);
    } else {
        Engine::Log::Info("GameController: no tutorial manager; the tutorial step is not told");
    }
    AcceptTouches(FlyButton);
}

// A touch button takes touches through its image; a plain image catches them itself.
void GameController::AcceptTouches(const ObjectRef& control) {
    if (!control) return;
    // When the object has both components the touch button wins and the image is left as it is.
    if (auto* button = control->GetComponent<Platform::Touch::TouchButton>()) {
        button->SetTouchAcceptance(true);
    } else if (auto* image = control->GetComponent<Engine::Picture>()) {
        image->SetCatchesPointer(true);
    }
}

void GameController::ObjectiveOn() {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // With 3 triggers, an i of 3 switches nothing on.
    if (i < 0 || static_cast<size_t>(i) >= ObjectiveTrigger.size()) return;
    Helpers::SetActive(ObjectiveTrigger[static_cast<size_t>(i)], true);
}

void GameController::UpdateTextCounter(int32_t current, int32_t total) {
    if (!CurrentCounterText) return;
    // Appended piece by piece: GCC's Release build warns falsely on "literal" + std::string.
    std::string text = std::to_string(current);
    text += '/';
    text += std::to_string(total);
    CurrentCounterText->SetText(std::move(text));
}

void GameController::pauseButtonPress() {
    AdsManager::ShowAds(PlacementNames::PauseScreen);
    Helpers::SetActive(pausePanel, true);
    // At a scale of 0.1, ten real seconds behind the menu pass as one second of game time.
    SetTimeScale(kPauseMenuTimeScale);
}

void GameController::Resume() {
    Helpers::SetActive(pausePanel, false);
    SetTimeScale(1);
}

void GameController::Home() {
    // The pause menu may have left the scale at 0.1, and it belongs to the runtime, not to this
    // scene, so it is put back before leaving.
    SetTimeScale(1);
    GetRuntime().Scenes().LoadAsync(NameOf(Scenes::MainMenu));
}

void GameController::Restart() {
    GetRuntime().Scenes().LoadAsync(NameOf(Scenes::GamePlayScene));
}

void GameController::LoadCurrentLevel() {
    // Routines still pending, such as the end-of-frame set-up or a mission's completion, are
    // stopped first so that they do not act on a scene about to be replaced.
    StopAllRoutines();
    SetTimeScale(VrennSettings::GetDefaultTimeScale());
    // Set before the fade starts, because the request below names only the loading screen and not
    // the scene that follows it.
    GameManager::Instance().NextSceneToLoad = Scenes::GamePlayScene;
    if (FadeSystem* fade = FadeSystem::Instance()) fade->LoadScene(Scenes::LoadingScreen);
}

void GameController::OpenSettingsPanel() {
    // Requested before the settings screen is looked up, so the ad does not depend on that screen
    // being there.
    AdsManager::ShowAds(PlacementNames::PauseScreen);
    Vrenn_GameSettings* settings = Vrenn_GameSettings::Instance();
    if (!settings) {
        Engine::Log::Warning("GameController: there is no settings screen to open");
        return;
    }
    settings->OpenSettings(false);
}

void GameController::SetTimeScale(float scale) {
    GetRuntime().GetTime().timeScale = scale;
}
