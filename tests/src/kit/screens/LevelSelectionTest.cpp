/*
 * Opens a level selection scene built in code and checks which levels can be chosen, what a tap
 * changes and how the screen is left. Open prepares the settings and the saved level, registers
 * and loads the scene, and steps it until the screen has started. The tests then press buttons
 * through their click events or call the screen's own methods, and read the results from the
 * screen, the shared manager, the sound controller and the fade. Because the screen works out its
 * state when it starts, whatever a test wants to vary must be handed to Open beforehand.
 */
#include "src/kit/screens/Vrenn_LevelSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kit/KitAudio.h"
#include "engine/interface/InterfaceRect.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace {

using LevelTest::LogCapture;
using LevelTest::LogLevel;
using LevelTest::SaveData;
using LevelTest::Scenes;
using ZelvoInteractive::Ostrel::Controllers::FadeSystem;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_LevelSelection;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SFXController;

constexpr float kFrame = 1.0f / 60.0f;

// The parts of the scene that differ between tests. Each factory changes one aspect and keeps the
// other defaults, so WithInfo still builds ten buttons, matching the ten playable levels in the
// settings.
struct Authored {
    int buttons = 10;
    bool levelInfo = false;
    std::vector<std::string> info;

    static Authored Buttons(int count) {
        Authored authored;
        authored.buttons = count;
        return authored;
    }
    static Authored WithInfo(std::vector<std::string> texts) {
        Authored authored;
        authored.levelInfo = true;
        authored.info = std::move(texts);
        return authored;
    }
};

class LevelSelectionTest : public LevelTest::LevelFixture {
  protected:
    // Saves `savedLevel` as the highest unlocked level, then opens a level selection scene.
    Vrenn_LevelSelection& Open(int32_t savedLevel, const std::string& settings,
                               const Authored& authored = {}) {
        // Settings and saved level must both be in place before the scene loads, since the button
        // states are derived from them at start. The saved level is written after InitializeGame.
        AuthorSettings(settings);
        Manager().InitializeGame();
        SaveData::Instance()->Level = savedLevel;
        // `authored` is captured by copy because the registered builder outlives this call, while
        // the reference may be bound to a temporary.
        Runtime().Scenes().Register("Levels", [authored](Engine::Runtime& runtime) {
            Content::BuildSFXController(runtime);
            Engine::SceneObject* root = runtime.CreateObject("Screen");
            auto* screen = root->AddComponent<Vrenn_LevelSelection>();
            // The screen's members are filled in after it is added but before it starts, which
            // happens only in the second step below.
            Engine::SceneObject* panel = runtime.CreateObject("LevelsPanel", root);
            for (int i = 0; i < authored.buttons; ++i) {
                Engine::SceneObject* tile = runtime.CreateObject("Level", panel);
                tile->AddComponent<Engine::Button>();
                runtime.CreateObject("Label", tile)->AddComponent<Engine::Text>();
            }
            Engine::SceneObject* highlight = runtime.CreateObject("HighlightState", root);
            highlight->AddComponent<Engine::InterfaceRect>();
            Engine::SceneObject* info = runtime.CreateObject("InfoPanel", root);
            screen->LevelsPanel = panel;
            screen->HighlightState = highlight;
            screen->InfoPanel = info;
            screen->InfoText = info->AddComponent<Engine::Text>();
            // A marker text: if it is still there later, the screen never wrote to the panel.
            screen->InfoText->SetText("unchanged");
            screen->HighlightOffset = 8;
            screen->EnableLevelInfo = authored.levelInfo;
            screen->LevelInfo = authored.info;
            screen->NextScene = Scenes::GamePlay;
        });
        Runtime().Scenes().Load("Levels");
        Runtime().Step(kFrame);  // built
        Runtime().Step(kFrame);  // started
        return *Runtime().FindObjectOfType<Vrenn_LevelSelection>();
    }

    static std::vector<bool> Interactable(const Vrenn_LevelSelection& screen) {
        std::vector<bool> states;
        for (const auto& button : screen.LevelButtons)
            states.push_back(button->Interactable());
        return states;
    }

    // Read in the same order as Interactable and expected to give the same pattern, because a
    // locked level hides its number.
    static std::vector<bool> LabelsShown(const Vrenn_LevelSelection& screen) {
        std::vector<bool> states;
        for (const auto& button : screen.LevelButtons)
            states.push_back(
                button->GetSceneObject().GetComponentInChildren<Engine::Text>(true)->Enabled());
        return states;
    }

    // Builds the expected pattern: FirstOpen(3, 5) gives true, true, true, false, false. `open`
    // must not exceed `total`, as the index is not checked.
    static std::vector<bool> FirstOpen(int open, int total) {
        std::vector<bool> states(static_cast<size_t>(total), false);
        for (int i = 0; i < open; ++i)
            states[static_cast<size_t>(i)] = true;
        return states;
    }
};

TEST_F(LevelSelectionTest, ButtonStatesFollowTheSavedLevelAndThePlayableCount) {
    struct Case {
        const char* name;
        int32_t savedLevel;
        bool lockLevels;
        int buttons;
        int open;
        int32_t startLevel;
    };
    // A saved level of 11 means all ten are won, so the start level is held at 10. With twelve
    // buttons the last two stay closed, because only ten levels are playable. With locking off all
    // ten are open, but the start level stays at the saved 1.
    const std::vector<Case> cases = {
        {"level 3 reached", 3, true, 10, 3, 3},
        {"all ten won", 11, true, 10, 10, 10},
        {"twelve buttons for ten levels", 11, true, 12, 10, 10},
        {"locking off", 1, false, 10, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        const std::string settings = std::string(R"({"PlayableLevels": 10, "LockLevels": )") +
                                     (c.lockLevels ? "true" : "false") + "}";
        Vrenn_LevelSelection& screen = Open(c.savedLevel, settings, Authored::Buttons(c.buttons));
        ASSERT_EQ(screen.LevelButtons.size(), static_cast<size_t>(c.buttons));
        EXPECT_EQ(Interactable(screen), FirstOpen(c.open, c.buttons));
        EXPECT_EQ(LabelsShown(screen), FirstOpen(c.open, c.buttons));
        EXPECT_EQ(Manager().CurrentLevel, c.startLevel);
        // Numbered in panel order, so scripts press a level by its number.
        EXPECT_EQ(screen.LevelButtons.back()->GetSceneObject().Name(), std::to_string(c.buttons));
        EXPECT_EQ(screen.LevelButtons[0]
                      ->GetSceneObject()
                      .GetComponentInChildren<Engine::Text>()
                      ->GetText(),
                  "1");
        // The highlight is attached to the selected button itself. Levels count from 1 and buttons
        // from 0, so start level 3 is looked up at index 2.
        ASSERT_TRUE(screen.HighlightState->ActiveSelf());
        EXPECT_EQ(screen.HighlightState->Parent(),
                  &screen.LevelButtons[static_cast<size_t>(c.startLevel - 1)]->GetSceneObject());
    }
}

TEST_F(LevelSelectionTest, TappingALevelSelectsItAndMovesTheHighlight) {
    Vrenn_LevelSelection& screen = Open(5, R"({"PlayableLevels": 10, "LockLevels": true})");
    const Vrenn_SFXController* sfx = Vrenn_SFXController::Instance();
    // Checked before the tap, so that a playing source afterwards can only come from the press.
    ASSERT_FALSE(sfx->SFXAudioSource->IsPlaying());
    // Index 1 is level 2, which is open because the saved level is 5.
    screen.LevelButtons[1]->OnClick().Invoke();
    EXPECT_EQ(Manager().CurrentLevel, 2);
    EXPECT_TRUE(sfx->SFXAudioSource->IsPlaying());
    EXPECT_EQ(sfx->SFXAudioSource->Clip(), sfx->ButtonPress);
    // The menu loop plays from the screen's start.
    EXPECT_EQ(sfx->PlayingMusicLoop(), ZelvoInteractive::Ostrel::Generic::SoundType::MenusMusic);
    EXPECT_EQ(screen.HighlightState->Parent(), &screen.LevelButtons[1]->GetSceneObject());
    // Open sets HighlightOffset to 8, so the minimum corner moves by -8 and the maximum by +8,
    // letting the frame stand out around its button.
    auto* rect = screen.HighlightState->GetComponent<Engine::InterfaceRect>();
    EXPECT_EQ(rect->OffsetMin().x, -8.0f);
    EXPECT_EQ(rect->OffsetMax().y, 8.0f);
    // Level 5, selected before, is interactable again.
    EXPECT_TRUE(screen.LevelButtons[4]->Interactable());
}

TEST_F(LevelSelectionTest, LevelInfoShortOfTheLevelsIsReportedAndLeavesTheText) {
    // The capture comes before Open because the mismatch, two texts for ten levels, is reported
    // while the screen starts. The settings turn logging on for this message.
    LogCapture capture;
    Vrenn_LevelSelection& screen = Open(2, R"({"PlayableLevels": 10, "EnableLogs": true})",
                                        Authored::WithInfo({"one", "two"}));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Info,
        "Ostrel: LevelInfo text string must be equal to the number of levels defined."));
    EXPECT_EQ(screen.InfoText->GetText(), "unchanged");
    EXPECT_TRUE(screen.InfoPanel->ActiveSelf());
}

TEST_F(LevelSelectionTest, LevelInfoShowsTheSelectedLevelsText) {
    std::vector<std::string> info;
    // Texts are numbered from 1 but stored from 0, so level 4 must read index 3; an index off by
    // one would show a neighbour's text.
    for (int i = 1; i <= 10; ++i)
        info.push_back("Level text " + std::to_string(i));
    Vrenn_LevelSelection& screen =
        Open(4, R"({"PlayableLevels": 10, "LockLevels": true})", Authored::WithInfo(info));
    EXPECT_EQ(screen.InfoText->GetText(), "Level text 4");
}

TEST_F(LevelSelectionTest, NextLeavesOnceThroughTheLoadingScreen) {
    Vrenn_LevelSelection& screen = Open(3, R"({"PlayableLevels": 10})");
    screen.NextButton();
    EXPECT_EQ(Manager().NextSceneToLoad, Scenes::GamePlay);
    EXPECT_EQ(Manager().SessionStartScene, Scenes::LevelSelection);
    ASSERT_NE(FadeSystem::Instance(), nullptr);
    EXPECT_EQ(FadeSystem::Instance()->SceneName, "LoadingScreen");
    // Overwritten as a marker: if the second press were not ignored, NextButton would put GamePlay
    // back here. BackButton must be ignored as well once leaving has begun.
    Manager().NextSceneToLoad = Scenes::MainMenu;
    screen.NextButton();
    screen.BackButton();
    EXPECT_EQ(Manager().NextSceneToLoad, Scenes::MainMenu);
    EXPECT_EQ(FadeSystem::Instance()->SceneName, "LoadingScreen");
}

TEST_F(LevelSelectionTest, AFailedSceneChangeLetsThePlayerChooseAgain) {
    Vrenn_LevelSelection& screen = Open(3, R"({"PlayableLevels": 10})");
    // Every declared screen is a scene of the game now; a value outside the declaration (read
    // from a damaged asset) names none.
    screen.PreviousScene = static_cast<Scenes>(99);
    screen.BackButton();
    // The flag that blocks further presses has to clear within the time limit after the failed
    // load; otherwise the player would be stuck on a screen with dead buttons.
    EXPECT_TRUE(StepUntil([&] { return !screen.StartLoadNextScene; }, 5));
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Levels");
}

}  // namespace
