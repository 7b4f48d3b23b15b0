// The gameplay controller's pause menu and its ways out of the scene, against the shipped
// scenes they lead to.
#include <gtest/gtest.h>

#include "src/kit/screens/FadeSystem.h"
#include "tests/src/game/gameplay/MissionsTestSupport.h"

namespace GameControllerTest {
namespace {

// The constructor subscribes to scene changes before any test opens its scene. The tests compare
// the whole list of entered scenes, so an unexpected stop on the way, such as a loading screen,
// fails as surely as a wrong destination.
class GameControllerPauseTest : public MissionsFixture {
  protected:
    GameControllerPauseTest() { WatchScenes(); }

    void WatchScenes() {
        entered.clear();
        Runtime().Scenes().onActiveSceneChanged.Add(
            [this](const std::string&, const std::string& scene) { entered.push_back(scene); });
    }

    // Steps the runtime until the scene is active and returns false if that has not happened
    // within the given seconds.
    bool Reaches(const std::string& scene, float seconds = 10) {
        return StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == scene; }, seconds);
    }

    std::vector<std::string> entered;
};

TEST_F(GameControllerPauseTest, PauseLetsTheWorldCrawlAndResumeRunsItAgain) {
    GameController& g = Open(0);
    // Clears the calls recorded during start-up, so the list below holds only what the pause
    // button caused.
    Recorder().Clear();
    g.pauseButtonPress();
    EXPECT_TRUE(Active(g.pausePanel));
    EXPECT_FLOAT_EQ(TimeScale(), 0.1f);
    EXPECT_EQ(Recorder().calls, std::vector<std::string>{"ShowAds(PauseScreen)"});
    g.Resume();
    EXPECT_FALSE(Active(g.pausePanel));
    EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(GameControllerPauseTest, RestartKeepsThePausedWorldUntilTheNewSceneStarts) {
    GameController& g = Open(0);
    g.pauseButtonPress();
    g.Restart();
    // No fade and no loading screen: the scene comes in as soon as it has loaded.
    for (int frame = 0; frame < 600 && Runtime().Scenes().ActiveSceneName() != "GamePlayScene";
         ++frame) {
        // The scene name is tested before each pass, so the slow time scale is required on every
        // frame up to the change but not after it. The limit of 600 frames at 1/60 s is ten
        // seconds.
        ASSERT_FLOAT_EQ(TimeScale(), 0.1f);
        Runtime().Step(1.0f / 60);
    }
    ASSERT_EQ(Runtime().Scenes().ActiveSceneName(), "GamePlayScene");
    EXPECT_EQ(entered, std::vector<std::string>{"GamePlayScene"});
    // The new controller restores the time scale in its first frame, which this step runs. From
    // here on the controller is fetched through Instance, because g belonged to the scene that was
    // replaced.
    Runtime().Step(1.0f / 60);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_FALSE(Active(GameController::Instance()->pausePanel));
}

TEST_F(GameControllerPauseTest, HomeGoesStraightToTheMainMenuAtFullSpeed) {
    GameController& g = Open(0);
    g.pauseButtonPress();
    g.Home();
    // No frame has run since Home, so the call itself restores the speed, without waiting for the
    // menu to load.
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_TRUE(Reaches("MainMenu"));
    EXPECT_EQ(entered, std::vector<std::string>{"MainMenu"});
}

TEST_F(GameControllerPauseTest, LoadCurrentLevelStopsItsRoutinesAndGoesThroughTheLoadingScreen) {
    // A default other than 1 shows that LoadCurrentLevel takes the time scale from the settings
    // and not from a fixed value.
    ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().DefaultTimeScale = 0.8f;
    GameController& g = OpenWithMissions(2);
    g.CheckEnemiesCounter();  // no total: the mission completes, its brief 1 s later
    // Stops 0.1 s short of the brief. The 0.25 s advanced after the reload was requested carries
    // the clock past one second: 1.15 s in all, or 1.1 s if the second part is slowed to 0.8.
    Advance(0.9f);
    g.pauseButtonPress();
    g.LoadCurrentLevel();
    EXPECT_FLOAT_EQ(TimeScale(), 0.8f);
    EXPECT_EQ(Manager().NextSceneToLoad, Scenes::GamePlayScene);
    // Past the brief's second while the scene is still open: the stopped routine shows nothing.
    Advance(0.25f);
    // The old controller must still be the shared one, otherwise the hidden brief below would
    // prove nothing about its stopped routine.
    ASSERT_EQ(GameController::Instance(), &g);
    EXPECT_FALSE(Active(Missions().BriefPanel));
    EXPECT_TRUE(Reaches("GamePlayScene", 20));
    EXPECT_EQ(entered, (std::vector<std::string>{"LoadingScreen", "GamePlayScene"}));
}

TEST_F(GameControllerPauseTest, TheSettingsScreenOpensWithoutStoppingTime) {
    GameController& g = Open(0);
    Recorder().Clear();
    g.OpenSettingsPanel();
    EXPECT_TRUE(Vrenn_GameSettings::Instance()->IsOpen());
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_EQ(Recorder().calls, std::vector<std::string>{"ShowAds(PauseScreen)"});
}

TEST_F(GameControllerPauseTest, WithoutASettingsScreenTheButtonOnlySaysSo) {
    // The screen is removed before the controller starts, and the capture begins only after the
    // scene is open, so the one expected problem comes from the button.
    RemoveSettingsScreen();
    GameController& g = Open(0);
    LogCapture capture;
    g.OpenSettingsPanel();
    EXPECT_EQ(Problems(capture),
              std::vector<std::string>{"GameController: there is no settings screen to open"});
}

}  // namespace
}  // namespace GameControllerTest
