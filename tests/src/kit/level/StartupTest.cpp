// Start-up of the level controller: the choice of level and hero by the way the player
// arrived, the reset of the interface, the heroes and their placement, the mode, and every
// configuration fault of the authored data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "platform/framerate/FrameRateCounter.h"
#include "tests/src/kit/level/LevelAds.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using StartupTest = LevelFixture;

// Three levels built for heroes 1, 3 and 2 (primary indexes 0, 2, 1).
const std::vector<LevelShape> kThreeLevels = {{0}, {2}, {1}};

// Compares positions within 1e-4 and, for rotation, the y angle alone. Pitch and roll are not
// looked at, and angles are not wrapped, so 0 and 359.9999 count as different.
bool SamePose(const Engine::SceneObject& a, const Engine::SceneObject& b) {
    const Engine::Vector3 pa = a.transform.Position(), pb = b.transform.Position();
    const Engine::Vector3 ea = a.transform.EulerAngles(), eb = b.transform.EulerAngles();
    return std::abs(pa.x - pb.x) < 1e-4f && std::abs(pa.y - pb.y) < 1e-4f &&
           std::abs(pa.z - pb.z) < 1e-4f && std::abs(ea.y - eb.y) < 1e-3f;
}

// The saved choices count levels and heroes from 1, while the level shapes hold hero indexes from
// 0. Level 3 has primary index 1, which is hero 2. Every case gives the manager and the scene
// values that disagree where it matters, so the result shows which one was followed.
TEST_F(StartupTest, TheWayThePlayerArrivedChoosesLevelAndHero) {
    struct Case {
        Scenes arrivedFrom;
        int32_t managerLevel;
        int32_t managerPlayer;
        int32_t startLevel;
        int32_t level;
        int32_t hero;
    };
    // Two cases to trace: from the level selection, level 1 brings its own hero 1 although hero 3
    // was chosen before; from the player selection, the same level is played with the chosen hero
    // 2. Opened on its own, the scene ignores the manager's level 1 and starts level 2 with hero
    // 3.
    const Case cases[] = {
        // The level's own hero, whatever hero was chosen earlier.
        {Scenes::MainMenu, 3, 1, 1, 3, 2},
        {Scenes::MainMenu, 2, 1, 1, 2, 3},
        {Scenes::SplashScreen, 2, 2, 1, 2, 3},
        {Scenes::LoadingScreen, 3, 3, 1, 3, 2},
        {Scenes::LevelSelection, 1, 3, 2, 1, 1},
        // Straight from the player selection: the chosen hero.
        {Scenes::PlayerSelection, 1, 2, 3, 1, 2},
        // Opened on its own: the scene's start level.
        {Scenes::GamePlay, 1, 3, 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZelvoInteractive::Shared::NameOf(c.arrivedFrom));
        Fresh();  // a new session for every way in
        Manager().SessionStartScene = c.arrivedFrom;
        Manager().CurrentLevel = c.managerLevel;
        Manager().CurrentPlayer = c.managerPlayer;
        LevelScene scene = Build(kThreeLevels, [&](Vrenn_GameController& g) {
            g.StartLevel = c.startLevel;
            // Hides the heroes that were not chosen, which the loop below relies on when it
            // expects exactly one of them to be active.
            g.DeactivateOnStart = true;
        });
        const Vrenn_GameController& g = *scene.controller;
        EXPECT_EQ(g.currentLevel, c.level);
        EXPECT_EQ(g.currentPlayer, c.hero);
        // The chosen level is written back to both the game manager and StartLevel, so later
        // readers of either one see the level that is really played.
        EXPECT_EQ(Manager().CurrentLevel, c.level);
        EXPECT_EQ(g.StartLevel, c.level);
        // The chosen hero stands at the level's primary point and is the one controlled.
        Engine::SceneObject* hero = scene.heroes[c.hero - 1];
        EXPECT_TRUE(SamePose(*hero, *g.Levels[c.level - 1].PrimaryPlayer.SpawnPoint));
        EXPECT_EQ(g.MainPlayer.Get(), hero);
        for (size_t i = 0; i < 3; ++i) {
            const bool chosen = static_cast<int32_t>(i) == c.hero - 1;
            EXPECT_EQ(scene.heroes[i]->ActiveSelf(), chosen) << "hero " << i + 1;
            // Opacity, interaction and touch catching must change together. Controls that were
            // only made transparent could still take touches meant for the visible set.
            EXPECT_EQ(scene.controls[i]->Opacity(), chosen ? 1.0f : 0.0f);
            EXPECT_EQ(scene.controls[i]->Interactable(), chosen);
            EXPECT_EQ(scene.controls[i]->CatchesTouches(), chosen);
        }
    }
}

// This value is none of the ways in that the table above covers. The controller keeps level 3 and
// hero 1 although level 3 is built for hero 2, overwrites the manager's level 2 with 3, and logs
// no problem.
TEST_F(StartupTest, AnUnknownWayInKeepsTheControllersOwnChoice) {
    Manager().SessionStartScene = Scenes::GamePlayScene;
    Manager().CurrentLevel = 2;
    LogCapture capture;
    LevelScene scene = Build(kThreeLevels, [](Vrenn_GameController& g) {
        g.currentLevel = 3;
        g.currentPlayer = 1;
    });
    EXPECT_EQ(scene.controller->currentLevel, 3);
    EXPECT_EQ(scene.controller->currentPlayer, 1);
    EXPECT_EQ(Manager().CurrentLevel, 3);
    EXPECT_TRUE(Problems(capture).empty());
}

// Time scale, listener pause and game state are first put into the condition a paused or lost
// level could leave, so the checks show a real reset and not values that were right from the
// start.
TEST_F(StartupTest, ResetsTheSceneAndBindsItselfToTheGameManager) {
    AuthorSettings(R"({"PlayableLevels": 7, "DefaultTimeScale": 0.8})");
    // The ads have to be started before Build, because the banner and the level-start event are
    // sent during it.
    LevelAds::Start(Runtime());
    Runtime().GetTime().timeScale = 0.2f;
    Runtime().Service<Engine::AudioSystem>().SetListenerPaused(true);
    Manager().CurrentGameState = GameState::GameLoose;
    LevelScene scene = Build({{0}}, [](Vrenn_GameController& g) { g.PlayableLevels = 3; });
    const Vrenn_GameController& g = *scene.controller;
    EXPECT_EQ(Manager().GC.Get(), &g);
    EXPECT_EQ(Manager().CurrentGameState, GameState::None);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.8f);
    EXPECT_FALSE(Runtime().Service<Engine::AudioSystem>().ListenerPaused());
    // The project settings win over the scene: 7 replaces the 3 authored on the controller. The
    // time scale likewise returns to the settings' 0.8 and not to 1.
    EXPECT_EQ(g.PlayableLevels, 7);
    EXPECT_EQ(g.CurrentScene, Scenes::GamePlay);
    for (const ObjectRef& panel :
         {g.Interface.PauseScreen, g.Interface.LevelBrief, g.Interface.LevelFailed,
          g.Interface.LevelComplete, g.Interface.GameComplete, g.Interface.RewardsPanel,
          g.Interface.GameTimer, g.Interface.ReasonPanel})
        EXPECT_FALSE(Active(panel)) << panel->Name();
    // The banner at once; the level start right after the level is up (both past the started
    // core's guards).
    ASSERT_GE(Recorder().calls.size(), 2u);
    // Only the first and the last call are fixed here. The size check before them is an ASSERT
    // because front() and back() on an empty vector are undefined.
    EXPECT_EQ(Recorder().calls.front(), "ShowBanner(MainMenu)");
    EXPECT_EQ(Recorder().calls.back(), "LevelStartEvent(1)");
    // Once the scene runs: the gameplay music and analytics.
    EXPECT_EQ(MusicLoop(), std::nullopt);
    // Clears the calls made during Build, so that the exact comparison sees just what the first
    // frame sends.
    Recorder().Clear();
    Runtime().Step(1.0f / 60);
    EXPECT_EQ(Recorder().calls, (std::vector<std::string>{"SceneLoadEvent(GamePlay)"}));
    EXPECT_EQ(MusicLoop(), SoundType::GamePlayMusic);
}

// The frame-rate overlay, authored the other way round on an inactive object: the controller
// finds it anyway and sets it by the project stage.
class FrameRateStartupTest : public StartupTest {
  protected:
    // The settings and the overlay have to exist before Build, as the controller reads and looks
    // for them when it starts. The step lets the scene run before the result is read.
    bool ShownAtStage(const char* settings, bool authoredShown) {
        AuthorSettings(settings);
        Engine::SceneObject* overlay = Runtime().CreateObject("FrameRate");
        auto* counter = overlay->AddComponent<Platform::FrameRate::FrameRateCounter>();
        counter->Show(authoredShown);
        overlay->SetActive(false);
        Build({{0}});
        Runtime().Step(1.0f / 60);
        return counter->IsShown();
    }
};

TEST_F(FrameRateStartupTest, TheCounterIsOnWhileTesting) {
    EXPECT_TRUE(ShownAtStage(R"({"ProjectStage": 0})", false));
}

TEST_F(FrameRateStartupTest, TheCounterIsOffInProduction) {
    EXPECT_FALSE(ShownAtStage(R"({"ProjectStage": 1})", true));
}

TEST_F(StartupTest, WithoutTheAudioControllerALevelRunsSilently) {
    RemoveSoundController();
    LogCapture capture;
    Build({{0, 1, true, 0, 20}});
    // The level lasts 20 seconds. It is lost when the timer runs out, and the remaining 5 seconds
    // leave room for the end sequence to place its ad.
    Runtime().Advance(25.0f);
    // A silent level: no problem logged, and only the facade's own line for the lost level's
    // placement is left.
    EXPECT_TRUE(Problems(capture).empty());
    for (const std::string& call : Recorder().calls)
        EXPECT_EQ(call, "ShowAds(LevelFailed)");
    EXPECT_EQ(Recorder().Count("ShowAds(LevelFailed)"), 1);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameLoose);
}

TEST_F(StartupTest, LevelModeShowsTheCurrentLevelAndClearsTheRest) {
    LevelScene scene = Build(kThreeLevels, [](Vrenn_GameController& g) { g.StartLevel = 2; });
    Vrenn_GameController& g = *scene.controller;
    // These references are taken before the step that removes the objects. An ObjectRef tests
    // false once its object is gone, which a plain pointer could not show.
    const ObjectRef spawnHolder = g.Levels[1].PrimaryPlayer.SpawnPoint->Parent();
    const ObjectRef otherLevel = g.Levels[0].LevelObject;
    Runtime().Step(1.0f / 60);
    EXPECT_TRUE(Active(g.Levels[1].LevelObject));
    EXPECT_FALSE(otherLevel);
    EXPECT_FALSE(g.Levels[2].LevelObject);
    // The hero has been placed; the spawn holder of every level is gone.
    EXPECT_FALSE(spawnHolder);
    // Removing the spawn holder must not take the played level along with it. The hero's pose has
    // to be copied from the spawn point before the holder goes.
    EXPECT_TRUE(g.Levels[1].LevelObject);
    EXPECT_EQ(g.TotalObjectives, 1);
    EXPECT_EQ(g.RemainingObjectives, 1);
    EXPECT_EQ(g.CompletedObjectives, 0);
    EXPECT_EQ(Manager().Objectives, 1);
}

TEST_F(StartupTest, ItemsAndSecondaryHeroesGoToTheirPoints) {
    Engine::SceneObject *crate = nullptr, *crateSpawn = nullptr, *second = nullptr;
    LevelScene scene = Build({{0}}, [&](Vrenn_GameController& g) {
        crate = Runtime().CreateObject("Crate");
        crateSpawn = Runtime().CreateObject("CrateSpawn");
        crateSpawn->transform.SetPosition({-3, 1, 4});
        crateSpawn->transform.SetEulerAngles({0, 45, 0});
        g.Levels[0].Items.push_back({crate, crateSpawn});
        second = Runtime().CreateObject("SecondSpawn");
        second->transform.SetPosition({7, 0, 7});
        g.Levels[0].EnableSecondaryPlayers = true;
        // Secondary heroes are given by index from 0, so 2 means heroes[2], the third hero.
        // SwitchPlayer and CurrentPlayer count from 1.
        g.Levels[0].SecondaryPlayers.push_back({2, second});
    });
    // Compared straight after Build with no step between, since placement is part of start-up and
    // the primary spawn point is removed once the scene runs.
    EXPECT_TRUE(SamePose(*crate, *crateSpawn));
    EXPECT_TRUE(SamePose(*scene.heroes[2], *second));
    EXPECT_TRUE(SamePose(*scene.heroes[0], *scene.controller->Levels[0].PrimaryPlayer.SpawnPoint));
}

// The scene is opened on its own, so its authored ModeType decides. Survival has its own level
// data, with its own spawn point, items, timer and brief, and the ordinary levels are removed once
// the scene runs.
TEST_F(StartupTest, SurvivalModeStartsTheSurvivalLevel) {
    Engine::SceneObject *survivalSpawn = nullptr, *barricade = nullptr, *barricadeSpawn = nullptr;
    // Opened on its own in survival mode: the hero goes to the survival point.
    LevelScene scene = Build(kThreeLevels, [&](Vrenn_GameController& g) {
        g.ModeType = GameMode::SurvivalMode;
        // Switched on here so that the check below shows survival mode turning it off.
        g.EnableReason = true;
        g.EnableSurvivalBriefing = true;
        g.SurvivalLevel = MakeLevel("Survival", {0, 1, true, 1, 0});
        survivalSpawn = g.SurvivalLevel.PrimaryPlayer.SpawnPoint.Get();
        survivalSpawn->transform.SetPosition({0, 0, 50});
        barricade = Runtime().CreateObject("Barricade");
        barricadeSpawn = Runtime().CreateObject("BarricadeSpawn");
        barricadeSpawn->transform.SetPosition({1, 2, 3});
        g.SurvivalLevel.Items.push_back({barricade, barricadeSpawn});
    });
    Vrenn_GameController& g = *scene.controller;
    EXPECT_EQ(Manager().CurrentGameMode, GameMode::SurvivalMode);
    EXPECT_FALSE(g.EnableReason);
    EXPECT_FALSE(g.Interface.ObjectiveText->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(SamePose(*scene.heroes[0], *survivalSpawn));
    EXPECT_TRUE(SamePose(*barricade, *barricadeSpawn));
    EXPECT_TRUE(Active(g.SurvivalLevel.LevelObject));
    // The survival shape asks for 1 minute 0 seconds, and the clock is loaded during start-up. No
    // step has run yet, so the full 60 are still there.
    EXPECT_EQ(g.LevelTime, 60);
    EXPECT_EQ(Manager().Objectives, 1);
    EXPECT_TRUE(Active(g.Interface.GameTimer));
    EXPECT_EQ(g.Interface.BriefingText->GetText(), "Survival brief");
    EXPECT_TRUE(Active(g.Interface.LevelBrief));
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    // The brief pauses by slowing time to a hundredth, not by stopping it at 0. Scaled time
    // therefore still creeps forward while the panel is open.
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    Runtime().Step(1.0f / 60);
    for (const LevelData& level : g.Levels)
        EXPECT_FALSE(level.LevelObject);
}

// Arriving from the main menu, the manager's mode beats the controller's LevelMode. A
// currentSandboxLevel of 1 proves that the sandbox really started, which needs the one task added
// here.
TEST_F(StartupTest, AModeChosenOnTheMainMenuOverridesTheScenesOwn) {
    Manager().SessionStartScene = Scenes::MainMenu;
    Manager().CurrentGameMode = GameMode::SandboxMode;
    LevelScene scene = Build(kThreeLevels, [&](Vrenn_GameController& g) {
        g.ModeType = GameMode::LevelMode;
        g.SandboxLevel.TaskData.push_back({Runtime().CreateObject("Task1"), "first"});
    });
    EXPECT_EQ(Manager().CurrentGameMode, GameMode::SandboxMode);
    EXPECT_EQ(scene.controller->currentSandboxLevel, 1);
}

TEST_F(StartupTest, SwitchPlayerShowsTheAskedHeroWithTheLevelHerosControls) {
    LevelScene scene = Build({{0}}, [](Vrenn_GameController& g) { g.DeactivateOnStart = true; });
    Vrenn_GameController& g = *scene.controller;
    // The switch moves control to hero 3 but leaves currentPlayer at 1, and the on-screen controls
    // stay those of hero 1. MainPlayer and currentPlayer may therefore name different heroes
    // afterwards.
    Manager().SwitchPlayer(3, true);
    EXPECT_EQ(g.MainPlayer.Get(), scene.heroes[2]);
    EXPECT_TRUE(scene.heroes[2]->ActiveSelf());
    // The level's hero (1) is shown again with its controls, and stays the chosen one.
    EXPECT_TRUE(scene.heroes[0]->ActiveSelf());
    EXPECT_EQ(g.currentPlayer, 1);
    EXPECT_EQ(scene.controls[0]->Opacity(), 1.0f);
    EXPECT_EQ(scene.controls[2]->Opacity(), 0.0f);
    // Without hiding, the controlled hero stays visible.
    Manager().SwitchPlayer(2, false);
    // Hero 3 was the controlled one before this call. With the second argument false it stays in
    // view while MainPlayer moves on to hero 2.
    EXPECT_TRUE(scene.heroes[2]->ActiveSelf());
    EXPECT_EQ(g.MainPlayer.Get(), scene.heroes[1]);
}

// Each authored fault writes its message and the scene goes on with what is valid.
TEST_F(StartupTest, ConfigurationFaultsAreReportedAndTheLevelGoesOn) {
    using Author = std::function<void(Vrenn_GameController&)>;
    // One authored fault, the single message it must produce and whether the level still starts.
    // The author callback also sets manager fields in some cases; it runs within Build, after
    // Fresh(), so the new session does not wipe them.
    struct Case {
        const char* what;
        Author author;
        LogLevel level;
        std::string message;
        // Whether the level still starts (its objective count reaches the game manager).
        bool levelStarts;
    };
    const Case cases[] = {
        {"no heroes", [](Vrenn_GameController& g) { g.Players.clear(); }, LogLevel::Error,
         "No Players have been assigned in the inspector !", true},
        {"hero past the list",
         [this](Vrenn_GameController&) {
             // Only arrival from the player selection uses the manager's CurrentPlayer. By any
             // other way in the level's own hero would be taken and the bad number never reach the
             // controller.
             Manager().SessionStartScene = Scenes::PlayerSelection;
             Manager().CurrentPlayer = 5;
         },
         LogLevel::Error, "Player->5 has not been assigned in the inspector !", true},
        {"hero 0",
         [this](Vrenn_GameController&) {
             // Heroes are numbered from 1 here, so 0 is just below the list, as index -1 would be.
             Manager().SessionStartScene = Scenes::PlayerSelection;
             Manager().CurrentPlayer = 0;
         },
         LogLevel::Error, "Player->0 has not been assigned in the inspector !", true},
        {"secondary is the primary",
         [](Vrenn_GameController& g) {
             // The level's primary hero is index 0 as well. The message names that index and not
             // the hero number 1.
             g.Levels[0].EnableSecondaryPlayers = true;
             g.Levels[0].SecondaryPlayers.push_back({0, g.Levels[0].LevelObject});
         },
         LogLevel::Error, "Secondary player at Index->0 already specified as primary !", true},
        {"secondary past the list",
         [](Vrenn_GameController& g) {
             g.Levels[0].EnableSecondaryPlayers = true;
             g.Levels[0].SecondaryPlayers.push_back({7, g.Levels[0].LevelObject});
         },
         LogLevel::Error, "Player at Index->7 has not been assigned in the inspector !", true},
        {"negative secondary",
         [](Vrenn_GameController& g) {
             g.Levels[0].EnableSecondaryPlayers = true;
             g.Levels[0].SecondaryPlayers.push_back({-1, g.Levels[0].LevelObject});
         },
         LogLevel::Error, "Player at Index->-1 has not been assigned in the inspector !", true},
        {"secondaries enabled, none given",
         [](Vrenn_GameController& g) { g.Levels[0].EnableSecondaryPlayers = true; },
         LogLevel::Warning, "You have not specified any secondary players for Level->1", true},
        {"empty instruction",
         [](Vrenn_GameController& g) { g.Levels[0].Objectives[1].Instruction.clear(); },
         LogLevel::Warning,
         "Please write insctruction for Level->1 Objective->2 in the inspector !", true},
        {"rewards enabled without lines",
         [](Vrenn_GameController& g) { g.Levels[0].EnableRewards = true; }, LogLevel::Error,
         "No Rewards have been defined in the inspector !", true},
        {"no objectives", [](Vrenn_GameController& g) { g.Levels[0].Objectives.clear(); },
         LogLevel::Error, "No Objectives have been defined in the inspector !", true},
        {"no levels", [](Vrenn_GameController& g) { g.Levels.clear(); }, LogLevel::Error,
         "You have not defined any levels in the editor!", false},
        {"level past the list", [](Vrenn_GameController& g) { g.StartLevel = 4; }, LogLevel::Error,
         "Level->4 is not one of the 1 levels defined in the editor!", false},
        {"level 0", [](Vrenn_GameController& g) { g.StartLevel = 0; }, LogLevel::Error,
         "Level->0 is not one of the 1 levels defined in the editor!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // The faults are reported while the scene is built, so the capture has to exist before
        // Build.
        LogCapture capture;
        // 99 is a marker that no case produces. A level that starts overwrites it, even with the 0
        // of the case without objectives; with no valid level it must survive.
        Manager().Objectives = 99;
        // Two objectives are needed because the empty-instruction case clears the text of
        // Objectives[1].
        LevelScene scene = Build({{0, 2, true, 1, 0}}, c.author);
        EXPECT_EQ(capture.Count(c.level, c.message), 1);
        // Counting all problems shows that one fault does not set off further messages as start-up
        // goes on.
        EXPECT_EQ(Problems(capture).size(), 1u) << "only the one message";
        EXPECT_EQ(Manager().Objectives, c.levelStarts ? scene.controller->TotalObjectives : 99);
        // The scene keeps running, and so do the reports that reach it.
        Runtime().Advance(2.0f);
        // No check follows these reports. The point is that a scene with any of these faults gets
        // through them without breaking.
        Manager().ObjectiveComplete();
        Manager().SwitchPlayer(1, true);
        Runtime().Advance(1.0f);
    }
}

// With three heroes the valid indexes are 0 to 2, so 3 is the first one past the end and -2 lies
// below the start. Both have to be refused before the list is read.
TEST_F(StartupTest, SandboxHeroOutsideTheListIsRefused) {
    for (int32_t index : {3, -2}) {
        Fresh();
        LogCapture capture;
        Build({{0}}, [&](Vrenn_GameController& g) {
            g.ModeType = GameMode::SandboxMode;
            g.SandboxLevel.PrimaryPlayer = {index, Runtime().CreateObject("SandboxSpawn")};
            g.SandboxLevel.TaskData.push_back({Runtime().CreateObject("Task1"), "first"});
        });
        EXPECT_EQ(capture.Count(LogLevel::Error, "Player at Index-> " + std::to_string(index) +
                                                     " does not exist in Players array !"),
                  1);
    }
}

// Numbers count from 1, so 1 to 3 are valid and 0 and 4 are the nearest misses on either side. A
// refused switch leaves the controlled hero in place and visible, even though hiding was asked
// for.
TEST_F(StartupTest, SwitchPlayerRefusesHeroesOutsideTheList) {
    LevelScene scene = Build({{0}});
    LogCapture capture;
    for (int32_t index : {0, 4, -1})
        scene.controller->SwitchPlayer(index, true);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Player at index-> 0 does not exist !"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Player at index-> 4 does not exist !"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Player at index-> -1 does not exist !"), 1);
    EXPECT_EQ(scene.controller->MainPlayer.Get(), scene.heroes[0]);
    EXPECT_TRUE(scene.heroes[0]->ActiveSelf());
}

// A start-up that found no level leaves a controller that later reports cannot break.
TEST_F(StartupTest, ReportsAfterAFailedStartUpDoNothing) {
    // No levels and no authoring callback. The heroes are still built, which is why MainPlayer can
    // be compared with the first of them at the end.
    LevelScene scene = Build({}, {});
    LogCapture capture;
    Manager().ObjectiveComplete();
    Manager().GameLoose(1);
    Manager().SwitchPlayer(1, true);
    // Long enough for an end sequence to have opened its panel, had one of the reports started it.
    Runtime().Advance(5.0f);
    EXPECT_FALSE(Active(scene.controller->Interface.LevelFailed));
    EXPECT_FALSE(Active(scene.controller->Interface.LevelComplete));
    EXPECT_EQ(scene.controller->MainPlayer.Get(), scene.heroes[0]);
}

}  // namespace
}  // namespace LevelTest
