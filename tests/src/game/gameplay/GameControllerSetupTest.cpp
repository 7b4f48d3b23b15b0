// The gameplay controller's start-up and its two hero set-ups: which hero, which controls,
// which name and portrait, where the hero stands and what the camera and the HUD follow.
#include <gtest/gtest.h>

#include "tests/src/game/gameplay/GameControllerTestSupport.h"

namespace GameControllerTest {
namespace {

using Strings = std::vector<std::string>;

// Adds the check that both set-ups share: whichever way a hero is chosen, with or without the
// tutorial, the placing of the hero and the camera must come out the same.
class GameControllerSetupTest : public GameControllerFixture {
  protected:
    void ExpectStandsAtSpawn(int32_t selection) {
        const Engine::SceneObject* hero = Hero(selection);
        EXPECT_TRUE(hero->ActiveSelf());
        // All three heroes are authored switched on, so the set-up has to switch the other two
        // off.
        for (int32_t other = 0; other < 3; ++other) {
            if (other != selection) {
                EXPECT_FALSE(Hero(other)->ActiveSelf()) << other;
            }
        }
        // The expected numbers are those of the spawn point in the support header: position (12,
        // 3, -7), turned 135 degrees about y. The heroes are authored at x = 1, 2 and 3, so an x
        // of 12 can only come from being moved there.
        const Engine::Vector3 at = hero->transform.Position();
        EXPECT_FLOAT_EQ(at.x, 12);
        EXPECT_FLOAT_EQ(at.y, 3);
        EXPECT_FLOAT_EQ(at.z, -7);
        EXPECT_NEAR(hero->transform.EulerAngles().y, 135, 0.01f);
        EXPECT_EQ(Game().followCamera->follow.Get(), hero);
        EXPECT_EQ(Game().followCamera->lookAt.Get(), LookAt(selection));
        EXPECT_EQ(Game().followCamera->priority, 1);
    }
};

// Each case starts from a new scene with every control switched on, so a listed control was shown
// or left alone and an unlisted one was hidden by the set-up. Exactly one of the three hero flags
// may be true.
TEST_F(GameControllerSetupTest, EachSelectionShowsItsHeroControlsNameAndPortrait) {
    struct Case {
        int32_t selection;
        const char* name;
        bool aerion, katanor, ferrano;
        Strings shown;
    };
    // The stick, the look pad and the pause button keep their authored (shown) state.
    const Case cases[] = {
        {0,
         "Flying Hero",
         true,
         false,
         false,
         {"Joystick", "AutoTargetingButton", "FlyButton", "SprintButton", "AimButton",
          "AerionMelleButton", "touchpad", "pauseButton", "aerionImage"}},
        {1,
         "Stealth Master",
         false,
         true,
         false,
         {"Joystick", "swordAttackButton", "RadiusPunch", "SprintButton", "touchpad", "jumpButton",
          "pauseButton", "katanorImage"}},
        {2,
         "Magnet Girl",
         false,
         false,
         true,
         {"Joystick", "MagneticField", "FlyButton", "PickupMetalObjectsButton", "FerranoFireball",
          "touchpad", "pauseButton", "crossHair", "FerranoImage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        GameController& g = Open(c.selection);
        // Shown returns names in the order of AllControls and the vectors are compared element by
        // element, so a new entry in a case has to be put in that same order.
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(g.NamesText->GetText(), c.name);
        EXPECT_EQ(g.isAerion, c.aerion);
        EXPECT_EQ(g.isKatanor, c.katanor);
        EXPECT_EQ(g.isFerrano, c.ferrano);
        ExpectStandsAtSpawn(c.selection);
        EXPECT_EQ(g.navigationSystem->player.Get(), Hero(c.selection));
    }
}

// The hero is placed and followed as in normal play, but the three hero flags stay false and the
// marker system gets no player. The flying hero starts without a single control of its own.
TEST_F(GameControllerSetupTest, TheTutorialShowsOnlyItsOwnControlsAndNoName) {
    struct Case {
        int32_t selection;
        Strings shown;
    };
    // The tutorial leaves the portraits and the crosshair as authored.
    const Strings kept{"pauseButton", "crossHair", "aerionImage", "katanorImage", "FerranoImage"};
    const Case cases[] = {
        {0, {}},
        {1, {"swordAttackButton", "RadiusPunch", "SprintButton", "FightSequence"}},
        {2, {"MagneticField", "FlyButton", "PickupMetalObjectsButton", "FerranoFireball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        Fresh();
        GameController& g = Open(c.selection, true);
        Strings shown = Shown();
        Strings expected = c.shown;
        expected.insert(expected.end(), kept.begin(), kept.end());
        // Both lists are sorted so that the comparison does not depend on where the kept names
        // were appended.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(g.NamesText->GetText(), "");
        EXPECT_FALSE(g.isAerion || g.isKatanor || g.isFerrano);
        EXPECT_EQ(g.navigationSystem->player.Get(), nullptr);
        ExpectStandsAtSpawn(c.selection);
    }
}

// Covers one value below the range, the first one above it and one far above, with and without the
// tutorial.
TEST_F(GameControllerSetupTest, ASelectionOutsideTheThreeHeroesSetsUpNoHero) {
    for (int32_t selection : {-1, 3, 1000}) {
        for (bool tutorial : {false, true}) {
            SCOPED_TRACE(std::to_string(selection) + (tutorial ? " tutorial" : ""));
            Fresh();
            GameController& g = Open(selection, tutorial);
            for (int32_t hero = 0; hero < 3; ++hero) {
                EXPECT_TRUE(Hero(hero)->ActiveSelf());
                // The heroes keep their authored places, hero 0 at x = 1, hero 1 at x = 2 and hero
                // 2 at x = 3, so none was moved to the spawn point at x = 12.
                EXPECT_FLOAT_EQ(Hero(hero)->transform.Position().x, static_cast<float>(hero + 1));
            }
            EXPECT_FALSE(g.isAerion || g.isKatanor || g.isFerrano);
            EXPECT_EQ(g.NamesText->GetText(), "");
            EXPECT_EQ(g.followCamera->follow.Get(), nullptr);
            EXPECT_EQ(g.navigationSystem->player.Get(), nullptr);
            // The hiding of the set-up has happened all the same.
            EXPECT_FALSE(Active(g.FlyButton));
            EXPECT_EQ(g.followCamera->priority, 1);
        }
    }
}

// Build stops short of the first frame, which separates the two stages of start-up. The shared
// instance and the music are there as soon as the controller wakes, while the time scale and the
// counter panel change only with the first step.
TEST_F(GameControllerSetupTest, StartUpPublishesTheControllerPlaysGameplayMusicAndHidesTheCounter) {
    // A nearly stopped clock stands for a scene entered from a paused one; the first frame has to
    // bring it back to 1.
    Runtime().GetTime().timeScale = 0.01f;
    GameController& g = Build(false);
    EXPECT_EQ(GameController::Instance(), &g);
    EXPECT_EQ(MusicLoop(), SoundType::GamePlayMusic);
    EXPECT_TRUE(Active(g.counterPanel));
    Runtime().Step(1.0f / 60);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_FALSE(Active(g.counterPanel));
    // The selection of a fresh save is the flying hero.
    EXPECT_TRUE(g.isAerion);
}

TEST_F(GameControllerSetupTest, WithoutTheAudioControllerTheSceneStartsSilently) {
    // The audio controller goes before the gameplay controller is built, and the capture opens
    // before that as well, so a problem logged while waking would be seen.
    RemoveSoundController();
    LogCapture capture;
    GameController& g = Open(1);
    EXPECT_TRUE(g.isKatanor);
    EXPECT_EQ(Problems(capture), Strings{});
}

TEST_F(GameControllerSetupTest, TheSharedInstanceIsGoneWithItsScene) {
    Open(0);
    // Without this check the final one could pass because no controller had ever been published.
    ASSERT_NE(GameController::Instance(), nullptr);
    // The scene's builder creates nothing, so no other controller can take over the shared
    // instance.
    Runtime().Scenes().Register("Empty", [](Engine::Runtime&) {});
    ASSERT_TRUE(Runtime().Scenes().Load("Empty"));
    Runtime().Step(1.0f / 60);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace
}  // namespace GameControllerTest
