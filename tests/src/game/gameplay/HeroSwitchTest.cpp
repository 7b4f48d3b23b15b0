// The hero switch at the headquarters pad and the look pad's tutorial step, in the gameplay
// controller's small scene and in the shipped play scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/PressButton.h"
#include "engine/physics/BoxCollider.h"
#include "platform/camerarig/CameraRigs.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchControls.h"
#include "src/game/gameplay/CharacterChangeBehaviour.h"
#include "src/game/gameplay/CharacterChangeController.h"
#include "src/game/gameplay/MissionsBehaviour.h"
#include "src/game/gameplay/RigCameraLook.h"
#include "src/game/gameplay/TutorialManager.h"
#include "tests/src/game/gameplay/GameControllerTestSupport.h"

namespace GameControllerTest {
namespace {

using Strings = std::vector<std::string>;
// Length of the one step HeroSwitchScenesTest::Open runs right after a load, so that the new scene
// gets a first frame before time is advanced further.
constexpr float kFrame = 1.0f / 60;

// Small-scene cases for the switch. Each calls Open first where it needs a gameplay controller,
// then drives the switch component directly through its handlers, with no physics involved.
class HeroSwitchTest : public GameControllerFixture {
  protected:
    // The flying hero's way into the hero menu, its button showing as a tutorial-free scene
    // would have hidden it.
    CharacterChangeBehaviour& Switcher() {
        // Built on first use, so Open must have run: the component goes on Hero(0) and takes its
        // button from Game(). After a fresh start the reference is empty again, and the next call
        // builds a new menu and component in the new scene.
        if (!switcher_) {
            menu_ = Runtime().CreateObject("CharacterChangerMenu");
            // Hidden from the start, so a menu found active later can only have been opened by
            // PanelOn.
            menu_->SetActive(false);
            switcher_ = Hero(0)->AddComponent<CharacterChangeBehaviour>();
            switcher_->CharacterChangerMenu = menu_;
            switcher_->CharacterChangerButton = Game().characterSelections;
        }
        return *switcher_;
    }

    // A collider tagged `tag`, as the headquarters pad would be.
    Engine::Collider& Pad(const std::string& tag) {
        Engine::SceneObject* pad = Runtime().CreateObject("Pad");
        pad->SetTag(tag);
        return *pad->AddComponent<Engine::BoxCollider>();
    }

    // The look pad on a canvas of its own, held as a steady swipe reading `axes`.
    void HoldLookPad(Engine::Vector2 axes) {
        Engine::SceneObject* canvas = Runtime().CreateObject("LookCanvas");
        canvas->AddComponent<Engine::Canvas>();
        // The hold below finds the pad by this name, so the two strings must stay the same.
        Engine::SceneObject* pad = Runtime().CreateObject("Touchpad", canvas);
        pad->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {960, 540}, {800, 800});
        pad->AddComponent<Engine::Picture>();
        pad->AddComponent<Platform::Touch::TouchPad>();
        std::string error;
        // A failed ASSERT leaves only this helper, not the calling test, which goes on without a
        // hold. The hold is not ended here, so it lasts through whatever time the test advances.
        ASSERT_TRUE(Runtime().Service<Platform::Touch::TouchControls>().BeginAutomatedHold(
            "Touchpad", axes, error))
            << error;
    }

    bool ButtonShown() { return Active(Game().characterSelections); }

    // Set by Switcher(), so it is null or left over from an earlier scene until Switcher() has
    // been called in the current case.
    Engine::SceneObject* menu_ = nullptr;

  private:
    // Gone with the scene when a case starts over.
    Engine::Ref<CharacterChangeBehaviour> switcher_;
};

TEST_F(HeroSwitchTest, ThePadOffersTheButtonOnlyOutsideTheTutorialOnceSwitchingIsUnlocked) {
    struct Case {
        const char* what;
        bool tutorial, unlocked;
        const char* tag;
        bool shown;
    };
    // The first row meets all the conditions. Each later row changes just one of them, so a
    // failure names the condition that is no longer respected.
    const Case cases[] = {
        {"unlocked, in the city", false, true, "characterChanger", true},
        {"before the unlock", false, false, "characterChanger", false},
        {"in the tutorial", true, true, "characterChanger", false},
        {"another object", false, true, "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new start, the button shown by the first row would still be up in the second.
        Fresh();
        Open(0, c.tutorial);
        SaveData::Instance()->NowYouCanChangeYourCharacter = c.unlocked;
        // The button has to be hidden before the trigger, or the check after it would prove
        // nothing for the rows that expect it shown.
        ASSERT_FALSE(ButtonShown());
        Switcher().OnTriggerBegin(Pad(c.tag));
        EXPECT_EQ(ButtonShown(), c.shown);
    }
}

TEST_F(HeroSwitchTest, LeavingThePadHidesTheButtonAndASolidPadCountsToo) {
    Open(0);
    SaveData::Instance()->NowYouCanChangeYourCharacter = true;
    Engine::Collider& pad = Pad("characterChanger");
    Engine::Contact contact;
    // The collider is the only part of the contact filled in; the handlers have to recognise the
    // pad from its tag alone.
    contact.collider = &pad;
    Switcher().OnContactBegin(contact);
    EXPECT_TRUE(ButtonShown());
    Switcher().OnTriggerEnd(Pad("Untagged"));  // leaving something else changes nothing
    EXPECT_TRUE(ButtonShown());
    Switcher().OnContactEnd(contact);
    EXPECT_FALSE(ButtonShown());
    // The same pad once more through the trigger pair. The city is open and switching is unlocked,
    // so the begin call shows the button and the end call has something to hide.
    Switcher().OnTriggerBegin(pad);
    Switcher().OnTriggerEnd(pad);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(HeroSwitchTest, PanelOnShowsTheMenuHidesItsButtonAndRestartsTheMissionCount) {
    Open(0);
    // Goes on the same hero as the switch component, which is where PanelOn finds it; the next
    // test leaves it out.
    auto* missions = Hero(0)->AddComponent<MissionsBehaviour>();
    // Any count but 0 would do: it makes the reset visible.
    missions->missionCounter = 3;
    // Shown by hand, as no pad is entered here, so that PanelOn has a button to hide.
    Game().characterSelections->SetActive(true);
    Switcher().PanelOn();
    EXPECT_TRUE(Active(menu_));
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(missions->missionCounter, 0);
}

TEST_F(HeroSwitchTest, WithoutAMissionsComponentPanelOnSaysSoAndStillOpensTheMenu) {
    Open(0);
    LogCapture capture;
    Switcher().PanelOn();
    EXPECT_TRUE(Active(menu_));
    EXPECT_TRUE(capture.Contains(
        LogLevel::Info,
        "CharacterChangeBehaviour: no missions component; no mission count to reset"));
}

TEST_F(HeroSwitchTest, ChoosingAHeroStoresItAndReloadsTheLevelThroughTheLoadingScreen) {
    Strings entered;
    // Records each scene as it becomes active. The final comparison is exact, so a detour, a
    // repeat or a reload that skips the loading screen fails the test.
    Runtime().Scenes().onActiveSceneChanged.Add(
        [&entered](const std::string&, const std::string& scene) { entered.push_back(scene); });
    Open(0);
    auto* chooser =
        Runtime().CreateObject("CharacterChangerMenu")->AddComponent<CharacterChangeController>();
    chooser->CharacterSelection(2);
    // The choice is kept twice, in the static member and in the save data, and both must agree.
    EXPECT_EQ(CharacterChangeController::SuperheroSelectionNumber, 2);
    EXPECT_EQ(SaveData::Instance()->SuperheroSelectionNumber, 2);
    // Already set when CharacterSelection returns, before any frame has run.
    EXPECT_EQ(Manager().NextSceneToLoad, Scenes::GamePlayScene);
    EXPECT_TRUE(
        StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == "GamePlayScene"; }, 20));
    EXPECT_EQ(entered, (Strings{"LoadingScreen", "GamePlayScene"}));
}

TEST_F(HeroSwitchTest, WithoutAGameplayControllerAChoiceIsStoredAndTheReloadSaysWhyNot) {
    // Sets up the manager and save data without Open, so there is no gameplay controller in the
    // scene.
    Manager().InitializeGame();
    auto* chooser =
        Runtime().CreateObject("CharacterChangerMenu")->AddComponent<CharacterChangeController>();
    LogCapture capture;
    chooser->CharacterSelection(1);
    EXPECT_EQ(SaveData::Instance()->SuperheroSelectionNumber, 1);
    // The whole list is compared, so a second problem logged along the way would fail too.
    EXPECT_EQ(Problems(capture),
              Strings{"CharacterChangeController: no gameplay controller to reload the level"});
}

TEST_F(HeroSwitchTest, TheFirstSwipeRightInTheTutorialCompletesTheLookStepOnce) {
    struct Case {
        const char* what;
        bool tutorial;
        Engine::Vector2 swipe;
        bool completes;
    };
    // The left swipe also has an upward part of 0.5, which shows that movement on the other axis
    // does not complete the step. The last row repeats the first outside the tutorial.
    const Case cases[] = {
        {"a swipe right in the tutorial", true, {1, 0}, true},
        {"a swipe left", true, {-1, 0.5f}, false},
        {"a swipe right in the city", false, {1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        GameController& g = Open(0, c.tutorial);
        TutorialManager* tutorial = nullptr;
        Runtime().Construct([&] {
            tutorial = Runtime().CreateObject("TutorialManager")->AddComponent<TutorialManager>();
            // Three entries leave room for the index to run past 1 if the step were completed more
            // than once.
            tutorial->TutorialTexts.resize(3);
        });
        auto* look = g.followCamera->GetSceneObject().AddComponent<RigCameraLook>();
        look->XLookSpeed = 100;
        HoldLookPad(c.swipe);
        // The swipe is held over many frames. Only the onetimeCall latch keeps the index at 1
        // instead of moving it on with every frame.
        Runtime().Advance(0.5f);
        // The look step is completed once: the tutorial moves on by one step.
        EXPECT_EQ(tutorial->index, c.completes ? 1 : 0);
        EXPECT_EQ(look->onetimeCall, c.completes);
    }
}

// ---- the shipped play scenes ----------------------------------------------------------------

class HeroSwitchScenesTest : public LevelTest::LevelFixture {
  protected:
    // The save data is written after InitializeGame and before the load, so the scene comes up
    // with the chosen hero and unlock state. The load is checked with EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    GameController& Open(const char* scene, int32_t selection, bool unlocked) {
        Manager().InitializeGame();
        SaveData::Instance()->SuperheroSelectionNumber = selection;
        SaveData::Instance()->NowYouCanChangeYourCharacter = unlocked;
        EXPECT_TRUE(Runtime().Scenes().Load(scene));
        Runtime().Step(kFrame);
        Runtime().Advance(0.2f);
        return *GameController::Instance();
    }

    // Puts the hero in the middle of the headquarters pad and lets physics notice.
    void StandOnPad(Engine::SceneObject& hero) {
        Engine::SceneObject* pad = Runtime().Find("HeadquartersPad");
        ASSERT_NE(pad, nullptr);
        hero.transform.SetPosition(pad->transform.Position());
        Runtime().Advance(0.2f);
    }

    // Asks the touch service by control name, so it tells whether the shipped scene offers the
    // control to touch.
    bool Shown(const char* control) {
        return Runtime().Service<Platform::Touch::TouchControls>().IsActive(control);
    }
};

TEST_F(HeroSwitchScenesTest, TheHeadquartersPadOpensTheHeroMenuAndAChoiceComesBackAsThatHero) {
    GameController& g = Open("GamePlayScene", 0, true);
    StandOnPad(*g.aerion);
    EXPECT_TRUE(Shown("CharacterChanger"));
    std::string error;
    auto& controls = Runtime().Service<Platform::Touch::TouchControls>();
    // No axes are passed, which makes this a plain press rather than a swipe. It is held for 0.1 s
    // and released before the menu is checked.
    ASSERT_TRUE(controls.BeginAutomatedHold("CharacterChanger", std::nullopt, error)) << error;
    Runtime().Advance(0.1f);
    controls.EndAutomatedHold();
    EXPECT_TRUE(Active(Runtime().Find("CharacterChangerMenu", true)));
    EXPECT_FALSE(Shown("CharacterChanger"));
    ASSERT_TRUE(Engine::PressButtonByName(Runtime(), "CharacterSelection1", error)) << error;
    // The loading screen has to be awaited first. GamePlayScene is still the active scene when the
    // button is pressed, so waiting for it straight away would succeed at once, before any reload.
    ASSERT_TRUE(
        StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == "LoadingScreen"; }, 10));
    ASSERT_TRUE(
        StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == "GamePlayScene"; }, 20));
    Runtime().Advance(0.2f);
    // From here on the controller is fetched anew: g belongs to the scene that the reload
    // replaced.
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_TRUE(GameController::Instance()->isKatanor);
    EXPECT_EQ(GameController::Instance()->NamesText->GetText(), "Stealth Master");
}

TEST_F(HeroSwitchScenesTest, BeforeTheUnlockThePadOffersNothing) {
    // Starts as hero 2, so the pad is also tried with another hero than in the test above.
    GameController& g = Open("GamePlayScene", 2, false);
    StandOnPad(*g.Ferrano);
    EXPECT_FALSE(Shown("CharacterChanger"));
}

TEST_F(HeroSwitchScenesTest, TheLookPadTurnsTheFollowCamera) {
    Open("GamePlayScene", 1, false);
    auto* rig = Runtime().Service<Platform::CameraRig::CameraRigs>().ActiveRig();
    ASSERT_NE(rig, nullptr);
    // The rig's starting angle is up to the scene, so the test measures the change and not the
    // final value.
    const float before = rig->xAxisValue;
    std::string error;
    ASSERT_TRUE(Runtime().Service<Platform::Touch::TouchControls>().BeginAutomatedHold(
        "Touchpad", Engine::Vector2{1, 0}, error))
        << error;
    Runtime().Advance(0.25f);
    EXPECT_GT(rig->xAxisValue - before, 5);
    // The swipe is purely horizontal, so the vertical axis must stay where it was.
    EXPECT_FLOAT_EQ(rig->yAxisValue, 0.5f);
}

}  // namespace
}  // namespace GameControllerTest
