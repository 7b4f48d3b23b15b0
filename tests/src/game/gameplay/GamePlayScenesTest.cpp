// The shipped play scenes "GamePlayScene" and "GamePlayTutorial" with the gameplay controller
// beside the kit's level controller: the chosen hero comes into the city with its touch
// controls and the camera on it, the pause menu answers its buttons, and the kit's own
// interface stays in play above the hero controls.
#include <gtest/gtest.h>

#include "engine/interface/PressButton.h"
#include "platform/camerarig/CameraRigs.h"
#include "platform/touch/TouchControls.h"
#include "tests/src/game/gameplay/GameControllerTestSupport.h"

namespace GameControllerTest {
namespace {

using Strings = std::vector<std::string>;

// Every touch control of the scenes, by its on-screen name.
const Strings kTouchNames{"Joystick",
                          "Touchpad",
                          "Fly",
                          "Sprint",
                          "Jump",
                          "Aim",
                          "SwordAttack",
                          "RadiusPunch",
                          "AerionMelle",
                          "AutoTargeting",
                          "MagneticField",
                          "PickupMetalObjects",
                          "ThrowFireBall",
                          "SuperheroLanding",
                          "StartMelee",
                          "SwordCombo",
                          "AerionFightSequence",
                          "CharacterChanger"};

class GamePlayScenesTest : public LevelTest::LevelFixture {
  protected:
    // Opens the scene with the save record's hero selection, and lets it start.
    GameController& Open(const char* scene, int32_t selection) {
        Manager().InitializeGame();
        SaveData::Instance()->SuperheroSelectionNumber = selection;
        EXPECT_TRUE(Runtime().Scenes().Load(scene));
        Runtime().Step(1.0f / 60);
        Runtime().Advance(0.2f);
        return *GameController::Instance();
    }

    Strings ShownTouchControls() {
        const auto& controls = Runtime().Service<Platform::Touch::TouchControls>();
        Strings shown;
        for (const std::string& name : kTouchNames)
            if (controls.IsActive(name)) shown.push_back(name);
        return shown;
    }

    void Press(const std::string& name) {
        std::string error;
        EXPECT_TRUE(Engine::PressButtonByName(Runtime(), name, error)) << name << ": " << error;
    }
};

TEST_F(GamePlayScenesTest, TheCityPutsTheChosenHeroAtTheSpawnPointWithItsControls) {
    struct Case {
        int32_t selection;
        const char* hero;
        Strings controls;
    };
    const Case cases[] = {
        {0,
         "Flying Hero",
         {"Joystick", "Touchpad", "Fly", "Sprint", "Aim", "AerionMelle", "AutoTargeting"}},
        {1,
         "Stealth Master",
         {"Joystick", "Touchpad", "Sprint", "Jump", "SwordAttack", "RadiusPunch"}},
        {2,
         "Magnet Girl",
         {"Joystick", "Touchpad", "Fly", "MagneticField", "PickupMetalObjects", "ThrowFireBall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        Fresh();
        LogCapture capture;
        GameController& g = Open("GamePlayScene", c.selection);
        EXPECT_EQ(Problems(capture), Strings{});
        EXPECT_FALSE(g.IsTutorial);
        // The kit's level controller is bound as before.
        EXPECT_NE(dynamic_cast<Vrenn_GameController*>(Manager().GC.Get()), nullptr);
        Engine::SceneObject* hero = Runtime().Find(c.hero, true);
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(hero->ActiveInHierarchy());
        EXPECT_EQ(hero->transform.Position(), g.CharacterSpawnPoint->transform.Position());
        EXPECT_EQ(g.NamesText->GetText(), c.hero);
        EXPECT_EQ(ShownTouchControls(), c.controls);
        auto* rig = Runtime().Service<Platform::CameraRig::CameraRigs>().ActiveRig();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->follow.Get(), hero);
        EXPECT_EQ(rig->lookAt.Get(), hero->FindChild("Lookat"));
        EXPECT_FALSE(Active(g.counterPanel));
    }
}

TEST_F(GamePlayScenesTest, TheTutorialStartsWithoutStickOrLookPadAndWithItsFirstObjective) {
    LogCapture capture;
    GameController& g = Open("GamePlayTutorial", 1);
    EXPECT_EQ(Problems(capture), Strings{});
    EXPECT_TRUE(g.IsTutorial);
    EXPECT_EQ(ShownTouchControls(),
              (Strings{"Sprint", "SwordAttack", "RadiusPunch", "AerionFightSequence"}));
    EXPECT_EQ(g.NamesText->GetText(), "");
    ASSERT_EQ(g.ObjectiveTrigger.size(), 3u);
    EXPECT_TRUE(Active(g.ObjectiveTrigger[0]));
    EXPECT_FALSE(Active(g.ObjectiveTrigger[1]));
}

TEST_F(GamePlayScenesTest, ThePauseMenuAnswersItsButtons) {
    GameController& g = Open("GamePlayScene", 0);
    Press("pauseButtonPress");
    EXPECT_TRUE(Active(g.pausePanel));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.1f);
    Press("Resume");
    EXPECT_FALSE(Active(g.pausePanel));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1);
    Press("pauseButtonPress");
    Press("Home");
    EXPECT_TRUE(StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == "MainMenu"; }, 10));
}

TEST_F(GamePlayScenesTest, TheKitsButtonsStayPressableAboveTheHeroControls) {
    Open("GamePlayTutorial", 0);
    // The tutorial's first instruction covers the scene until it is answered.
    ASSERT_TRUE(StepUntil([&] { return Active(Runtime().Find("Instruction1", true)); }, 5));
    Press("QueueInstruction1");
    Runtime().Advance(2);
    Press("QueueInstruction2");
    Runtime().Advance(2);
    Press("QueueInstruction3");
    Runtime().Advance(1);
    Press("SwitchPlayer1");
    Press("PauseGame");
    EXPECT_TRUE(Active(Runtime().Find("PauseScreen", true)));
}

}  // namespace
}  // namespace GameControllerTest
