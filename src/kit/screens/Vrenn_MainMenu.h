#pragma once
// The main menu: the game modes the project enables, the settings screen, the store, the exit
// dialog, rating, sharing, the maker's other games and social pages, the privacy dialogue and
// a progress reset. It shows the menu's ads when it opens and takes the house ads away when it
// goes.
//
// In this game a mode button leads straight into play: the first play ever opens the tutorial
// scene "GamePlayTutorial", every later one the open city "GamePlayScene". The first-play
// marker (SaveData::tempLevel, 0 until then, 10 after) changes in memory only and reaches the
// file with the next save of the record, so a player who leaves the tutorial before anything
// is saved sees it again.
//
// The menu leaves at most once (StartLoadNextScene) unless the change fails (a scene the build
// lacks): then the fader clears over the menu and its buttons work again. The exit dialog and
// the outside actions keep it open. Main thread only; the share sheet's answer arrives later, and
// is dropped if the menu has gone by then.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/shared/GameMode.h"
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

// The menu's buttons and panels, authored in the scene. (A class only so that the maker's
// name, with its underscore, passes the naming rules.)
class MainMenu_UI {
  public:
    Engine::Ref<Engine::SceneObject> LevelsButton;
    Engine::Ref<Engine::SceneObject> SurvivalButton;
    Engine::Ref<Engine::SceneObject> SandboxButton;
    Engine::Ref<Engine::SceneObject> ExitScreen;
    Engine::Ref<Engine::SceneObject> RateUs;
    Engine::Ref<Engine::SceneObject> Share;
    Engine::Ref<Engine::SceneObject> MoreGames;
    Engine::Ref<Engine::SceneObject> Reset;
    Engine::Ref<Engine::SceneObject> Facebook;
    Engine::Ref<Engine::SceneObject> Youtube;
    Engine::Ref<Engine::SceneObject> Instagram;
};

class Vrenn_MainMenu : public Engine::Component {
  public:
    static constexpr const char* kShareLine = " Get this game now , It is awesome !";
    static constexpr const char* kShareDoneTitle = "Share Successfull";
    static constexpr const char* kShareDoneMessage = "Thank you for sharing our game.";
    static constexpr const char* kShareDoneButton = "Ok";
    static constexpr const char* kNoStoreMessage =
        "Vrenn_StoreManager is not present in the scene or it is disabled: OpenGameStore()";
    // The marker the first play leaves in the save record.
    static constexpr int32_t kTutorialPlayed = 10;

    // ---- authored ----
    bool EnableLoadingScreen = false;
    bool EnableLevelsMode = true;
    bool EnableSurvivalMode = true;
    bool EnableSandboxMode = true;
    MainMenu_UI MainMenuUI;

    // A scene change has started.
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::MainMenu;
    // The target chosen when a mode starts.
    Generic::Scenes nextScene = Generic::Scenes::GamePlayScene;

    void Wake() override;
    void Start() override;
    void OnDestroy() override;
    void InitializeController();

    // ---- button handlers ----
    void PlayLevelsMode();
    void PlaySurvivalMode();
    void PlaySandboxMode();
    void ShareGame();
    void OpenSettingsScreen();
    void OpenExitScreen();
    void CloseExitScreen();
    void ExitGame();
    void OpenGameStore();
    void PrivacyDialogue();
    void OpenMoreGames();
    void RateGame();
    void Facebook();
    void Instagram();
    void Youtube();
    void ResetGame();

    // The names of the authored buttons that show, in MainMenu_UI order (the state dump).
    std::vector<std::string> VisibleButtons() const;

  private:
    void PlayMode(Generic::GameMode mode);
    void ShowShareDone();
    static void ButtonSound();
    static void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown);
    void OpenLink(const std::optional<std::string>& link, const char* what);

    Engine::CallbackId initializeId_ = 0;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
