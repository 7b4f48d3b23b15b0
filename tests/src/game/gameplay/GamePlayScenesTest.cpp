// The shipped play scenes "GamePlayScene" and "GamePlayTutorial" with the gameplay controller
// beside the kit's level controller: the chosen hero comes into the city with its touch
// controls and the camera on it, the pause menu answers its buttons, and the kit's own
// interface stays in play above the hero controls.
#include <gtest/gtest.h>

#include "engine/interface/PressButton.h"
#include "platform/camerarig/CameraRigs.h"
#include "platform/touch/TouchControls.h"
#include "src/game/gameplay/GameplayMissions.h"
#include "src/game/gameplay/MissionsBehaviour.h"
#include "src/game/gameplay/TutorialManager.h"
#include "tests/src/game/gameplay/GameControllerTestSupport.h"

namespace GameControllerTest {
namespace {

using Strings = std::vector<std::string>;
using ZelvoInteractive::Ostrel::Generic::GameState;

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

// Unlike the other controller tests, these load the registered scenes by name, so they check the
// authored references as well as the code. Controls are read through the touch service and buttons
// are pressed by name, the way the interface is reached in play.
class GamePlayScenesTest : public LevelTest::LevelFixture {
  protected:
    // Opens the scene with the save record's hero selection, and lets it start.
    GameController& Open(const char* scene, int32_t selection) {
        Manager().InitializeGame();
        // The selection has to be in the save record before the first step, since the controller
        // sets its hero up in that frame. A later change would not alter the hero in the scene.
        SaveData::Instance()->SuperheroSelectionNumber = selection;
        EXPECT_TRUE(Runtime().Scenes().Load(scene));
        Runtime().Step(1.0f / 60);
        Runtime().Advance(0.2f);
        // The scene must contain a gameplay controller, because the shared instance is
        // dereferenced without a check.
        return *GameController::Instance();
    }

    // The names are the on-screen ones of kTouchNames, not the controller's field names, and they
    // come back in that list's order. Expected lists have to follow it.
    Strings ShownTouchControls() {
        const auto& controls = Runtime().Service<Platform::Touch::TouchControls>();
        Strings shown;
        for (const std::string& name : kTouchNames)
            if (controls.IsActive(name)) shown.push_back(name);
        return shown;
    }

    // A failed press is recorded with its name and error, but the test carries on.
    void Press(const std::string& name) {
        std::string error;
        EXPECT_TRUE(Engine::PressButtonByName(Runtime(), name, error)) << name << ": " << error;
    }

    // The tutorial scene's kit instructions cover it until each of the three is answered;
    // false when the first never shows.
    bool AnswerTheKitsInstructions() {
        // The first instruction may take up to five seconds to show. The later two are not waited
        // for in the same way: each is pressed two seconds after the previous answer, and if its
        // button cannot be pressed, Press reports it while the function still returns true.
        if (!StepUntil([&] { return Active(Runtime().Find("Instruction1", true)); }, 5))
            return false;
        Press("QueueInstruction1");
        Runtime().Advance(2);
        Press("QueueInstruction2");
        Runtime().Advance(2);
        Press("QueueInstruction3");
        return true;
    }
};

TEST_F(GamePlayScenesTest, TheCityPutsTheChosenHeroAtTheSpawnPointWithItsControls) {
    struct Case {
        int32_t selection;
        const char* hero;
        Strings controls;
    };
    // The hero's name serves twice in each case, as the name of the scene object to find and as
    // the text expected in the name label.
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
        // Opened before the scene is loaded, so a reference missing from the authored scene shows
        // up here as a logged problem.
        LogCapture capture;
        GameController& g = Open("GamePlayScene", c.selection);
        EXPECT_EQ(Problems(capture), Strings{});
        EXPECT_FALSE(g.IsTutorial);
        // The kit's level controller is bound as before.
        EXPECT_NE(dynamic_cast<Vrenn_GameController*>(Manager().GC.Get()), nullptr);
        Engine::SceneObject* hero = Runtime().Find(c.hero, true);
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(hero->ActiveInHierarchy());
        // The check comes 0.2 s after the first frame, so the hero must also have stayed where it
        // was put.
        EXPECT_EQ(hero->transform.Position(), g.CharacterSpawnPoint->transform.Position());
        EXPECT_EQ(g.NamesText->GetText(), c.hero);
        EXPECT_EQ(ShownTouchControls(), c.controls);
        // The rig is the one the camera service holds active, not the controller's own field, so
        // this also shows that no other rig in the scene has taken the view.
        auto* rig = Runtime().Service<Platform::CameraRig::CameraRigs>().ActiveRig();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->follow.Get(), hero);
        EXPECT_EQ(rig->lookAt.Get(), hero->FindChild("Lookat"));
        EXPECT_FALSE(Active(g.counterPanel));
    }
}

// The sword hero's tutorial controls are expected under their on-screen names, with the
// controller's FightSequence field appearing as "AerionFightSequence".
TEST_F(GamePlayScenesTest, TheTutorialStartsWithoutStickOrLookPadAndWithItsFirstObjective) {
    LogCapture capture;
    GameController& g = Open("GamePlayTutorial", 1);
    EXPECT_EQ(Problems(capture), Strings{});
    EXPECT_TRUE(g.IsTutorial);
    EXPECT_EQ(ShownTouchControls(),
              (Strings{"Sprint", "SwordAttack", "RadiusPunch", "AerionFightSequence"}));
    EXPECT_EQ(g.NamesText->GetText(), "");
    // Checked with an assertion because the lines below index into the list.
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
    // Resume has closed the panel, so it must be opened again before its Home button can be used.
    Press("pauseButtonPress");
    Press("Home");
    EXPECT_TRUE(StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == "MainMenu"; }, 10));
}

TEST_F(GamePlayScenesTest, TheKitsButtonsStayPressableAboveTheHeroControls) {
    Open("GamePlayTutorial", 0);
    // The tutorial's first instruction covers the scene until it is answered.
    ASSERT_TRUE(AnswerTheKitsInstructions());
    Runtime().Advance(1);
    // These two buttons belong to the kit, and so does the "PauseScreen" looked up below; the
    // gameplay controller's own pausePanel plays no part here.
    Press("SwitchPlayer1");
    Press("PauseGame");
    EXPECT_TRUE(Active(Runtime().Find("PauseScreen", true)));
}

// The hero is put down on `place` and the physics world finds it there.
void WalkInto(Engine::Runtime& runtime, Engine::SceneObject& hero,
              const Engine::SceneObject& place) {
    // Moving the transform only puts the hero there. The trigger's answer comes from the time
    // advanced afterwards, so the callers can check its effects right after this returns.
    hero.transform.SetPosition(place.transform.Position());
    runtime.Advance(0.1f);
}

// Follows one mission from start to finish: entering a trigger sets the total and shows the
// counter, the brief covers the controls until it is closed, and the last death brings the
// completion text and the triggers back.
TEST_F(GamePlayScenesTest, TheCityHasEachHerosMissionsAndATriggerStartsOne) {
    LogCapture capture;
    GameController& g = Open("GamePlayScene", 0);
    GameplayMissions* missions = GameplayMissions::Instance();
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->aerionMissions.size(), 7u);
    EXPECT_EQ(missions->katanorMissions.size(), 5u);
    EXPECT_EQ(missions->ferranoMissions.size(), 5u);
    for (const auto& mission : missions->aerionMissions) {
        EXPECT_FALSE(Active(mission.EnemiesParent));
        // The counter completes a mission on the number of deaths, so a total above the number of
        // enemies could never be reached and one below it would end the mission early.
        EXPECT_EQ(static_cast<int32_t>(mission.EnemiesParent->ChildCount()), mission.TotalEnemies);
    }
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(missions->aerionMissions.back().MissionDetail.rfind("Boss mission", 0), 0u);
    ASSERT_EQ(missions->allMissionTriggers.size(), 3u);
    for (const auto& trigger : missions->allMissionTriggers) {
        EXPECT_TRUE(Active(trigger));
        EXPECT_EQ(trigger->Tag(), "MissionTrigger1");
    }

    // The second trigger is entered and the first is then found switched off, so starting a
    // mission also takes away the triggers that were not touched.
    WalkInto(Runtime(), *g.aerion, *missions->allMissionTriggers[1]);
    auto* hero = g.aerion->GetComponent<MissionsBehaviour>();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->oneTimeCall);
    EXPECT_FALSE(Active(missions->allMissionTriggers[0]));
    // Kept in a local before the mission goes on, so the loop below has a fixed number of deaths
    // to report.
    const int32_t total = g.TotalCountDead;
    EXPECT_GT(total, 0);
    EXPECT_TRUE(Active(g.counterPanel));
    // By now about 1.1 s have passed since the hero reached the trigger, enough for the delayed
    // brief to open, the enemies to appear and the controls to be hidden.
    Runtime().Advance(1);
    EXPECT_TRUE(Active(missions->BriefPanel));
    EXPECT_TRUE(Active(missions->CurrentEnemy));
    EXPECT_FALSE(Active(missions->ControlsCanvas));
    Press("OffPanel");
    EXPECT_FALSE(Active(missions->BriefPanel));
    EXPECT_TRUE(Active(missions->ControlsCanvas));

    // Each call stands for one enemy's death; the call that reaches the total completes the
    // mission, and its text follows a second later.
    for (int32_t n = 0; n < total; ++n)
        g.CheckEnemiesCounter();
    Runtime().Advance(1.1f);
    EXPECT_EQ(missions->Description->GetText(), GameplayMissions::kMissionCompleted);
    EXPECT_TRUE(Active(missions->allMissionTriggers[0]));
    EXPECT_EQ(Problems(capture), Strings{});
}

// Walks the two linked sequences through the level. Reaching a marker sets the number of deaths to
// come, and reporting that many moves both the controller's objective index and the tutorial's
// step on by one.
TEST_F(GamePlayScenesTest, TheTutorialShowsItsStepsAsTheObjectivesAreReachedAndWon) {
    LogCapture capture;
    GameController& g = Open("GamePlayTutorial", 0);
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    // The kit's scripted tutorial explains the level's interface first, above the steps.
    ASSERT_TRUE(AnswerTheKitsInstructions());
    Runtime().Advance(0.1f);
    // The first step showed 3 s into the scene, beneath the kit's panel until now.
    EXPECT_TRUE(Active(tutorial->Panel));
    EXPECT_EQ(tutorial->Text->GetText(), tutorial->TutorialTexts[0].Texts);
    // The flying hero's tutorial set-up shows no controls, so the stick has come with the first
    // step.
    EXPECT_EQ(ShownTouchControls(), Strings{"Joystick"});
    Press("ClosePanel");
    EXPECT_FALSE(Active(tutorial->Panel));

    WalkInto(Runtime(), *g.aerion, *g.ObjectiveTrigger[0]);
    // Together with the 0.1 s in WalkInto this gives the marker a quarter of a second to hide
    // itself, set the total and open the panel.
    Runtime().Advance(0.15f);
    EXPECT_FALSE(Active(g.ObjectiveTrigger[0]));
    EXPECT_EQ(g.TotalCountDead, 2);
    EXPECT_TRUE(Active(tutorial->Panel));
    // The marker asked for two deaths. The second one moves the objective index from 0 to 1, which
    // switches on the marker at index 1.
    for (int n = 0; n < 2; ++n)
        g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 1);
    EXPECT_TRUE(Active(g.ObjectiveTrigger[1]));
    EXPECT_EQ(tutorial->index, 1);
    // The indexes have changed within the call, but the step's text and its controls are read only
    // after a little time has run.
    Runtime().Advance(0.1f);
    EXPECT_EQ(tutorial->Text->GetText(), tutorial->TutorialTexts[1].Texts);
    EXPECT_EQ(ShownTouchControls(), (Strings{"Joystick", "Fly"}));

    // The second marker's enemies are the tutorial level's last objective.
    WalkInto(Runtime(), *g.aerion, *g.ObjectiveTrigger[1]);
    Runtime().Advance(0.15f);
    EXPECT_EQ(g.TotalCountDead, 3);
    // The kit's game is already paused when the marker has been reached, before the three deaths
    // are reported, so they have to count in the paused state too.
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    for (int n = 0; n < 3; ++n)
        g.CheckEnemiesCounter();
    // Winning the last objective also brings the kit's own objective count down to zero, which
    // ties the two controllers together.
    EXPECT_EQ(Manager().Objectives, 0);
    Runtime().Advance(0.1f);
    EXPECT_FALSE(Active(tutorial->Panel));
    EXPECT_EQ(Problems(capture), Strings{});
}

}  // namespace
}  // namespace GameControllerTest
