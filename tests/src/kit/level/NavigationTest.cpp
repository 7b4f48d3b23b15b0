// The gameplay buttons: pause, resume, settings, and the three scene changes with their
// one-shot guard.
#include <gtest/gtest.h>

#include "src/kit/screens/FadeSystem.h"
#include "src/shared/SharedUtils.h"
#include "tests/src/kit/level/LevelAds.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using Controllers::FadeSystem;
using Calls = std::vector<std::string>;

class NavigationTest : public LevelFixture {
  protected:
    // The scene the controller lives in, so that scene changes have somewhere to come from
    // and go to; every build of a scene is counted.
    void RegisterScenes() {
        for (const char* name : {"Level", "MainMenu", "LoadingScreen", "GamePlayScene"}) {
            Runtime().Scenes().Register(name, [this, name](Engine::Runtime&) {
                ++builds[name];
                if (std::string(name) == "Level") Build(shapes, author);
            });
        }
        Runtime().Scenes().Register("GamePlay", [this](Engine::Runtime&) {
            ++builds["GamePlay"];
            Build(shapes, author);
        });
    }

    Vrenn_GameController& Open(const char* scene = "Level") {
        RegisterScenes();
        EXPECT_TRUE(Runtime().Scenes().Load(scene));
        // The scene comes in at the end of the first frame and starts (its music with it) in
        // the second.
        Runtime().Step(1.0f / 60);
        Runtime().Step(1.0f / 60);
        return *Runtime().FindWithTag("GameController")->GetComponent<Vrenn_GameController>();
    }

    // Until the fader has covered the screen and the new scene is in.
    void FinishFade() { Runtime().Advance(1.5f); }

    std::vector<LevelShape> shapes{{0}, {0}, {0}};
    std::function<void(Vrenn_GameController&)> author = [](Vrenn_GameController& g) {
        g.PreviousScene = Scenes::MainMenu;
        g.NextScene = Scenes::GamePlay;
    };
    std::map<std::string, int> builds;
};

// With a started mediation core the banners get past the facade's guards, and a network
// placement for the pause screen takes its interstitial to the core.
TEST_F(NavigationTest, PauseAndResume) {
    LevelAds::Start(Runtime());
    using ZelvoInteractive::Shared::PlacementTypes;
    Settings::VrennSettings::Instance().AdPlacement = {
        {true, PlacementNames::PauseScreen, PlacementTypes::Network}};
    Vrenn_GameController& g = Open();
    Recorder().Clear();
    g.PauseGame();
    EXPECT_EQ(Recorder().calls, (Calls{"ShowBanner(MainMenu)", "ShowAdvertisement(PauseScreen)",
                                       "ShowBanner(MainMenu)"}));
    EXPECT_EQ(Recorder().Played(SoundType::ButtonPressed), 1);
    EXPECT_EQ(MusicLoop(), SoundType::GamePlayMusic);
    EXPECT_TRUE(MusicPaused());
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    EXPECT_TRUE(Active(g.Interface.PauseScreen));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);

    Recorder().Clear();
    g.ResumeGame();
    EXPECT_EQ(Recorder().calls, (Calls{"ShowBanner(MainMenu)"}));
    EXPECT_EQ(Recorder().Played(SoundType::ButtonPressed), 1);
    EXPECT_EQ(MusicLoop(), SoundType::GamePlayMusic);
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    EXPECT_FALSE(Active(g.Interface.PauseScreen));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1.0f);
}

// Opening the settings asks for no ad (the started core would let one be seen); closing
// them brings the banner back. Opening twice leaves one handler: one close resumes once.
TEST_F(NavigationTest, SettingsOpenOverTheLevelAndResumeItWhenClosed) {
    LevelAds::Start(Runtime());
    Vrenn_GameController& g = Open();
    Recorder().Clear();
    g.OpenSettings();
    g.OpenSettings();
    Vrenn_GameSettings& screen = *Vrenn_GameSettings::Instance();
    EXPECT_TRUE(Recorder().calls.empty());
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_TRUE(MusicPaused());
    // Time stops under the screen.
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    EXPECT_EQ(Vrenn_GameSettings::OnGameSettingsClosed.Count(), 1u);

    Recorder().Clear();
    screen.DiscardSettings();
    EXPECT_FALSE(screen.IsOpen());
    EXPECT_EQ(Recorder().calls, (Calls{"ShowBanner(MainMenu)"}));
    EXPECT_EQ(MusicLoop(), SoundType::GamePlayMusic);
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);

    // The screen outlives the scene; the handler goes with the controller.
    Runtime().DestroyNow(&g.GetSceneObject());
    EXPECT_TRUE(Vrenn_GameSettings::OnGameSettingsClosed.Empty());
}

TEST_F(NavigationTest, WithoutASettingsScreenOpenSettingsOnlySaysSo) {
    ZelvoInteractive::Shared::SharedUtils::EnableLogs = true;
    RemoveSettingsScreen();
    Vrenn_GameController& g = Open();
    Recorder().Clear();
    LogCapture capture;
    g.OpenSettings();
    EXPECT_EQ(capture.Count(LogLevel::Info,
                            "Ostrel: Vrenn_GameSettings is not present in the scene or it is "
                            "disabled: OpenSettings()"),
              1);
    EXPECT_TRUE(Recorder().calls.empty());
    EXPECT_EQ(MusicLoop(), SoundType::GamePlayMusic);
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(Manager().CurrentGameState, GameState::None);
}

TEST_F(NavigationTest, EachWayOutLeadsToItsScene) {
    using Op = void (Vrenn_GameController::*)();
    struct Case {
        const char* what;
        Op op;
        GameMode mode;
        bool loadingScreen;
        int32_t level;
        const char* loaded;
        Scenes nextToLoad;
        int32_t levelAfter;
    };
    const Case cases[] = {
        {"next level", &Vrenn_GameController::LoadNextLevel, GameMode::LevelMode, false, 1,
         "GamePlay", Scenes::SplashScreen, 2},
        {"next after the last playable", &Vrenn_GameController::LoadNextLevel, GameMode::LevelMode,
         false, 3, "MainMenu", Scenes::SplashScreen, 3},
        {"next through the loading screen", &Vrenn_GameController::LoadNextLevel,
         GameMode::LevelMode, true, 2, "LoadingScreen", Scenes::GamePlay, 3},
        {"next in survival", &Vrenn_GameController::LoadNextLevel, GameMode::SurvivalMode, false, 1,
         "MainMenu", Scenes::SplashScreen, 1},
        {"next in the sandbox", &Vrenn_GameController::LoadNextLevel, GameMode::SandboxMode, false,
         1, "GamePlay", Scenes::SplashScreen, 1},
        {"replay", &Vrenn_GameController::LoadCurrentLevel, GameMode::LevelMode, false, 2, "Level",
         Scenes::SplashScreen, 2},
        {"replay through the loading screen", &Vrenn_GameController::LoadCurrentLevel,
         GameMode::LevelMode, true, 2, "LoadingScreen", Scenes::GamePlay, 2},
        {"back", &Vrenn_GameController::LoadPreviousLevel, GameMode::LevelMode, false, 2,
         "MainMenu", Scenes::SplashScreen, 2},
        {"back through the loading screen", &Vrenn_GameController::LoadPreviousLevel,
         GameMode::LevelMode, true, 2, "LoadingScreen", Scenes::MainMenu, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        AuthorSettings(R"({"PlayableLevels": 3})");
        builds.clear();
        Manager().SessionStartScene = Scenes::LevelSelection;
        Manager().CurrentLevel = c.level;
        Manager().CurrentGameMode = c.mode;
        author = [&](Vrenn_GameController& g) {
            g.PreviousScene = Scenes::MainMenu;
            g.NextScene = Scenes::GamePlay;
            g.EnableLoadingScreen = c.loadingScreen;
            g.SandboxLevel.TaskData.push_back({Runtime().CreateObject("Task"), ""});
            g.SurvivalLevel = MakeLevel("Survival", {0, 1, true, 1, 0});
        };
        Vrenn_GameController& g = Open();
        g.PauseGame();
        Recorder().Clear();
        (g.*c.op)();
        EXPECT_TRUE(g.StartLoadNextScene);
        EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1.0f);
        EXPECT_TRUE(Recorder().calls.empty());
        EXPECT_EQ(Recorder().Played(SoundType::ButtonPressed), 1);
        EXPECT_EQ(Manager().NextSceneToLoad, c.nextToLoad);
        EXPECT_EQ(Manager().CurrentLevel, c.levelAfter);
        if (c.op == &Vrenn_GameController::LoadNextLevel) {
            EXPECT_EQ(Manager().SessionStartScene, Scenes::LoadingScreen);
        }
        const int before = builds[c.loaded];
        FinishFade();
        EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), c.loaded);
        EXPECT_EQ(builds[c.loaded], before + 1);
    }
}

TEST_F(NavigationTest, TwoPressesStartOneSceneChange) {
    Vrenn_GameController& g = Open();
    Manager().ObjectiveComplete();
    Runtime().Advance(0.5f);
    Recorder().Clear();
    g.LoadNextLevel();
    g.LoadNextLevel();
    g.LoadCurrentLevel();
    EXPECT_EQ(Manager().CurrentLevel, 2);
    EXPECT_EQ(Recorder().Played(SoundType::ButtonPressed), 1);
    EXPECT_EQ(FadeSystem::Instance()->OnSceneLoaded.Count(), 1u);
    FinishFade();
    EXPECT_EQ(builds["GamePlay"], 1);
    EXPECT_EQ(builds["Level"], 1);
    // The new scene's controller plays level 2 and may change scenes again.
    Vrenn_GameController& next =
        *Runtime().FindWithTag("GameController")->GetComponent<Vrenn_GameController>();
    EXPECT_EQ(next.currentLevel, 2);
    EXPECT_FALSE(next.StartLoadNextScene);
}

// The button is pressed while the win is still waiting for its panel: nothing of the end
// sequence may follow, neither before the fader has covered the screen nor after the change.
TEST_F(NavigationTest, ASceneChangeStopsTheEndSequence) {
    author = [](Vrenn_GameController& g) {
        g.GameWinDelay = 0.2f;
        g.PreviousScene = Scenes::MainMenu;
    };
    Vrenn_GameController& g = Open();
    Manager().ObjectiveComplete();
    g.LoadPreviousLevel();
    Runtime().Advance(0.5f);
    EXPECT_FALSE(Active(g.Interface.LevelComplete));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1.0f);
    FinishFade();
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "MainMenu");
    Runtime().Advance(3.0f);
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 0);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1.0f);
}

// A button that aims at a scene that does not exist: the fader clears again over the level,
// the scene manager's error is the one line written, and the press is undone, so the player
// can take another way out.
TEST_F(NavigationTest, AChangeToAnUnregisteredSceneLetsThePlayerChooseAgain) {
    using Op = void (Vrenn_GameController::*)();
    struct Case {
        const char* what;
        Op op;
        Scenes previous;
        Scenes next;
        const char* missing;
    };
    const Case cases[] = {
        // Values no scene is named after, so that no content can register them.
        {"back", &Vrenn_GameController::LoadPreviousLevel, static_cast<Scenes>(41),
         Scenes::GamePlay, "41"},
        {"next", &Vrenn_GameController::LoadNextLevel, Scenes::MainMenu, static_cast<Scenes>(42),
         "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        builds.clear();
        Manager().SessionStartScene = Scenes::MainMenu;
        author = [&](Vrenn_GameController& g) {
            g.PreviousScene = c.previous;
            g.NextScene = c.next;
        };
        Vrenn_GameController& g = Open();
        Manager().ObjectiveComplete();
        Runtime().Advance(2.0f);
        ASSERT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
        LogCapture capture;
        (g.*c.op)();
        FinishFade();
        EXPECT_EQ(Problems(capture), (std::vector<std::string>{"Scene \"" + std::string(c.missing) +
                                                               "\" is not registered; nothing "
                                                               "was loaded"}));
        EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Level");
        EXPECT_EQ(builds["Level"], 1);
        Engine::InterfaceGroup* fader =
            FadeSystem::Instance()->fadeAnim->GetComponent<Engine::InterfaceGroup>();
        EXPECT_FLOAT_EQ(fader->Opacity(), 0.0f);
        EXPECT_TRUE(Active(g.Interface.LevelComplete));
        EXPECT_FALSE(g.StartLoadNextScene);
        EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
        EXPECT_EQ(Manager().CurrentLevel, 1);
        EXPECT_EQ(Manager().SessionStartScene, Scenes::MainMenu);
        // Another button works: the level is played again.
        g.LoadCurrentLevel();
        FinishFade();
        EXPECT_EQ(builds["Level"], 2);
        EXPECT_EQ(capture.Count(LogLevel::Error, "is not registered"), 1);
    }
}

}  // namespace
}  // namespace LevelTest
