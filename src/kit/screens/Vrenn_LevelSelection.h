#pragma once
// The level selection screen: a panel of level buttons, numbered in panel order. Levels up to
// the highest unlocked one (SaveData::Level) and within the project's playable level count can
// be chosen; the others are shown disabled. Each choice is written to
// GameManager::CurrentLevel at once, so the level last tapped is the one played.
//
// The buttons are every button below LevelsPanel, in hierarchy order, renamed "1", "2", ...
// (so scripts press a level by its number) and wired when the screen initialises.
//
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Button.h"
#include "engine/interface/Text.h"
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_LevelSelection : public Engine::Component {
  public:
    Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;
    Generic::Scenes NextScene = Generic::Scenes::PlayerSelection;
    bool EnableLoadingScreen = true;
    // How far the highlight frame reaches beyond the selected button, on every side.
    float HighlightOffset = 0;
    bool EnableDynamicLabels = true;
    bool EnableLevelInfo = false;
    // The text of level n at entry n-1.
    std::vector<std::string> LevelInfo;
    Engine::Ref<Engine::SceneObject> LevelsPanel;
    Engine::Ref<Engine::SceneObject> HighlightState;
    Engine::Ref<Engine::SceneObject> InfoPanel;
    Engine::Ref<Engine::Text> InfoText;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::LevelSelection;
    // The level buttons in level order.
    std::vector<Engine::Ref<Engine::Button>> LevelButtons;

    void NextButton();
    void BackButton();
    // Selects level L (counted from 1) and updates the buttons.
    void SelectLevel(int32_t L);
    void InitializeController();

    // Whether button index i (from 0) is locked, as the buttons show it.
    bool IsLocked(size_t i) const;

    void Wake() override;
    void Start() override;

  private:
    void BuildLevelButtons();
    void ShowLevelInfo(int32_t L);
    void UpdateButtonStates(int32_t L);
    void MoveHighlight(Engine::Button& button);
    void WatchFailedSceneChanges();

    Engine::CallbackId initializeId_ = 0;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
