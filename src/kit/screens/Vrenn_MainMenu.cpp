/*
 * Drives the main menu from its opening to the player's leaving it. Wake hooks
 * InitializeController to the game's initialised event and shows the ads; InitializeController
 * then decides once which buttons show, from the authored switches and the project settings. The
 * three mode buttons share PlayMode, which records the choice in GameManager, picks tutorial or
 * city, and asks FadeSystem for the change. StartLoadNextScene is the lock between them: set by
 * the first press, and handed to the fader in Start so a failed change can reopen the menu. The
 * other handlers stay in the menu and pass their work to services.
 */
#include "src/kit/screens/Vrenn_MainMenu.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialog.h"
#include "platform/native/ReviewPrompt.h"
#include "platform/native/ShareSheet.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/screens/Vrenn_StoreManager.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::GameMode;
using Generic::Scenes;
using Generic::SoundType;
using Plexa::AdsManager;
using Settings::VrennSettings;
using Shared::PlacementNames;
using Shared::Platforms;
using Shared::SharedUtils;

namespace {

// A link is shown only when the project has one; the default "Not Fetched" (and any other
// placeholder naming what is missing) counts as none.
bool HasLink(const std::optional<std::string>& link) {
    // The null test must come first, since the later two read the string. The search for "Not" is
    // case-sensitive and looks at the whole text: "Not Fetched" matches at position 0, so its
    // button is hidden.
    return link && !link->empty() && link->find("Not") == std::string::npos;
}

}  // namespace

void Vrenn_MainMenu::Wake() {
    GameManager& manager = GameManager::Instance();
    // The handler is added before InitializeGame is called, so an event raised during that very
    // call still reaches this menu.
    initializeId_ = manager.OnGameInitialized.Add(*this, [this] { InitializeController(); });
    manager.InitializeGame();
    AdsManager::ShowAds(PlacementNames::MainMenu);
    AdsManager::ShowBanner(PlacementNames::MainMenu);
    AdsManager::ShowCrosspromoIcon();
    AdsManager::ShowCrosspromoVideo();
}

void Vrenn_MainMenu::InitializeController() {
    // Unsubscribing first makes the setup a one-time step: a later initialised event does not
    // reset which buttons show or close an open exit screen.
    GameManager::Instance().OnGameInitialized.Remove(initializeId_);
    SetShown(MainMenuUI.ExitScreen, false);
    SetShown(MainMenuUI.LevelsButton, EnableLevelsMode);
    SetShown(MainMenuUI.SurvivalButton, EnableSurvivalMode);
    SetShown(MainMenuUI.SandboxButton, EnableSandboxMode);
    SetShown(MainMenuUI.Facebook, HasLink(VrennSettings::GetFacebookURL()));
    SetShown(MainMenuUI.Youtube, HasLink(VrennSettings::GetYoutubeURL()));
    SetShown(MainMenuUI.Instagram, HasLink(VrennSettings::GetInstagramURL()));
    // Comes after the general switches because it only takes buttons away. On the other platforms
    // these three keep the state authored in the scene.
    if (VrennSettings::GetPlatform() == Platforms::UDP) {
        // The UDP store has no rating page, other-games page or share target of its own.
        SetShown(MainMenuUI.RateUs, false);
        SetShown(MainMenuUI.MoreGames, false);
        SetShown(MainMenuUI.Share, false);
    }
    // Keeps the progress reset out of production builds. In other stages the button stays as the
    // scene authored it.
    if (VrennSettings::GetProjectStage() == Settings::Stage::PRODUCTION)
        SetShown(MainMenuUI.Reset, false);
}

void Vrenn_MainMenu::Start() {
    GameManager* manager = GameManager::Existing();
    // Music needs both a manager that already exists and its word that the sound controller is
    // available; without them the menu opens silently, and the ad event and fader hook below still
    // run.
    if (manager && manager->IsSFXControllerAvailable()) {
        if (Vrenn_SFXController* audio = Vrenn_SFXController::Instance()) audio->ResumMusicLoop();
        PlayScreenMusic(SoundType::MenusMusic);
    }
    AdsManager::SceneLoadEvent("MainMenu");
    // A target the build lacks leaves the player here, behind the fader clearing again; the
    // mode buttons work again so they can choose once more.
    if (FadeSystem* fade = FadeSystem::Instance())
        fade->ReopenOnFailedChange(*this, StartLoadNextScene);
}

void Vrenn_MainMenu::OnDestroy() {
    // Undoes the two cross-promotion calls made in Wake. The banner is not touched here.
    AdsManager::HideCrosspromoIcon();
    AdsManager::HideCrosspromoVideo();
}

void Vrenn_MainMenu::PlayLevelsMode() {
    PlayMode(GameMode::LevelMode);
}
void Vrenn_MainMenu::PlaySurvivalMode() {
    PlayMode(GameMode::SurvivalMode);
}
void Vrenn_MainMenu::PlaySandboxMode() {
    PlayMode(GameMode::SandboxMode);
}

void Vrenn_MainMenu::PlayMode(GameMode mode) {
    // A second press while a change is under way ends here, before it can play a sound, alter the
    // mode or use up the tutorial marker.
    if (StartLoadNextScene) return;
    ButtonSound();
    StartLoadNextScene = true;
    GameManager& manager = GameManager::Instance();
    manager.SessionStartScene = Scenes::MainMenu;
    manager.CurrentGameMode = mode;
    std::shared_ptr<SaveData> record = SaveData::Instance();
    // Decides between tutorial and city. With tempLevel 0 the marker becomes 10 and the tutorial
    // is chosen; the next press reads 10 and goes to the city. Without a save record there is
    // nothing to mark, so the city is chosen.
    if (record && record->tempLevel == 0) {
        record->tempLevel = kTutorialPlayed;
        nextScene = Scenes::GamePlayTutorial;
    } else {
        nextScene = Scenes::GamePlayScene;
    }
    FadeSystem* fade = FadeSystem::Instance();
    if (!fade) return;
    if (EnableLoadingScreen) {
        // Must be set before the loading screen opens, because that screen reads NextSceneToLoad
        // in its Start to learn what to load. The direct route below does not need it.
        manager.NextSceneToLoad = nextScene;
        fade->LoadScene(Scenes::LoadingScreen);
    } else {
        fade->LoadScene(nextScene);
    }
}

void Vrenn_MainMenu::OpenSettingsScreen() {
    ButtonSound();
    if (Vrenn_GameSettings* settings = Vrenn_GameSettings::Instance())
        settings->OpenSettings(false);
}

void Vrenn_MainMenu::OpenExitScreen() {
    ButtonSound();
    SetShown(MainMenuUI.ExitScreen, true);
}

void Vrenn_MainMenu::CloseExitScreen() {
    ButtonSound();
    SetShown(MainMenuUI.ExitScreen, false);
}

void Vrenn_MainMenu::ExitGame() {
    GetRuntime().Service<Engine::Application>().Quit();
}

void Vrenn_MainMenu::OpenGameStore() {
    ButtonSound();
    Vrenn_StoreManager* store = Vrenn_StoreManager::Instance();
    // A store that exists but is disabled is treated like a missing one: the player gets the
    // message and OpenStore is not called.
    if (!store || !store->IsActiveAndEnabled()) {
        SharedUtils::ShowMessage_Vrenn(kNoStoreMessage);
        return;
    }
    store->OpenStore(false);
}

void Vrenn_MainMenu::PrivacyDialogue() {
    if (Plexa::Plexa* core = Plexa::Plexa::Instance()) core->ShowConsentDialogue();
}

void Vrenn_MainMenu::OpenMoreGames() {
    ButtonSound();
    OpenLink(VrennSettings::GetMoreGamesURL(), "more games");
}

void Vrenn_MainMenu::RateGame() {
    // Google and Apple builds ask the system for its own review prompt, while Amazon opens the
    // project's rating page. UDP does nothing, in line with InitializeController hiding the button
    // there.
    switch (VrennSettings::GetPlatform()) {
        case Platforms::Google:
        case Platforms::Apple:
            Platform::Native::RequestReview(GetRuntime());
            break;
        case Platforms::Amazon:
            OpenLink(VrennSettings::GetRateUsURL(), "rate us");
            break;
        case Platforms::UDP:
            break;
    }
}

void Vrenn_MainMenu::Facebook() {
    OpenLink(VrennSettings::GetFacebookURL(), "Facebook");
}
void Vrenn_MainMenu::Instagram() {
    OpenLink(VrennSettings::GetInstagramURL(), "Instagram");
}
void Vrenn_MainMenu::Youtube() {
    OpenLink(VrennSettings::GetYoutubeURL(), "YouTube");
}

void Vrenn_MainMenu::ResetGame() {
    Vrenn_SaveSystem::ResetProgress();
}

void Vrenn_MainMenu::ShareGame() {
    Platform::Native::ShareSheet sheet;
    sheet.AddText(GetRuntime().Service<Engine::Application>().ProductName() + "\n" + kShareLine);
    // The address is added only when the project has one; otherwise the sheet carries just the
    // product name and the share line on two lines.
    if (std::optional<std::string> url = VrennSettings::GetRateUsURL()) sheet.AddUrl(*url);
    sheet.SetCompletion(
        {this, [this](Platform::Native::ShareResult result, const std::optional<std::string>&) {
             // Only a completed share is thanked; any other result closes without a dialog.
             if (result == Platform::Native::ShareResult::Done) ShowShareDone();
         }});
    sheet.Show(GetRuntime());
}

void Vrenn_MainMenu::ShowShareDone() {
    Platform::Native::AlertDialog dialog;
    dialog.SetTitle(kShareDoneTitle);
    dialog.SetMessage(kShareDoneMessage);
    dialog.AddCancelButton(kShareDoneButton);
    dialog.Show(GetRuntime());
}

std::vector<std::string> Vrenn_MainMenu::VisibleButtons() const {
    std::vector<std::string> names;
    for (const Engine::Ref<Engine::SceneObject>* button :
         {&MainMenuUI.LevelsButton, &MainMenuUI.SurvivalButton, &MainMenuUI.SandboxButton,
          &MainMenuUI.RateUs, &MainMenuUI.Share, &MainMenuUI.MoreGames, &MainMenuUI.Reset,
          &MainMenuUI.Facebook, &MainMenuUI.Youtube, &MainMenuUI.Instagram}) {
        // Unassigned references are skipped, and the object's own active flag decides. The list
        // therefore reflects what InitializeController left showing.
        if (const Engine::SceneObject* object = button->Get(); object && object->ActiveSelf())
            names.push_back(object->Name());
    }
    return names;
}

void Vrenn_MainMenu::ButtonSound() {
    PlayScreenSound(SoundType::ButtonPressed);
}

void Vrenn_MainMenu::SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    // An unassigned reference is ignored, so a scene may leave out any of the menu's parts.
    if (Engine::SceneObject* found = object.Get()) found->SetActive(shown);
}

void Vrenn_MainMenu::OpenLink(const std::optional<std::string>& link, const char* what) {
    // The word in "what" serves only this warning, to tell which address is absent; it has no
    // effect on what is opened.
    if (!link || link->empty()) {
        Engine::Log::Warning(std::string("The project has no ") + what + " address to open");
        return;
    }
    GetRuntime().Service<Engine::Application>().OpenUrl(*link);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
