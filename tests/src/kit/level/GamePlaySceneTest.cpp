// The kit's shipped gameplay scene "GamePlay", played through its buttons as a player (or the
// automation harness) would: every level, the survival arena and the sandbox city start
// cleanly, and the flows of a level run from the briefing to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/interface/PressButton.h"
#include "engine/render/MeshRenderer.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

class GamePlaySceneTest : public LevelFixture {
  protected:
    // Loads the scene as a screen would hand over to it, and lets it start.
    Vrenn_GameController& Open(Scenes arrivedFrom, GameMode mode, int32_t level) {
        Manager().SessionStartScene = arrivedFrom;
        Manager().CurrentGameMode = mode;
        Manager().CurrentLevel = level;
        return OpenAgain();
    }

    Vrenn_GameController& OpenAgain() {
        EXPECT_TRUE(Runtime().Scenes().Load("GamePlay"));
        Runtime().Step(1.0f / 60);
        return Controller();
    }

    // After a next, previous or restart press: the scene leaves through the loading screen and
    // comes back as the gameplay scene, started, once the fader has cleared.
    void ThroughLoadingScreen() {
        const auto active = [this](const char* name) {
            return Runtime().Scenes().ActiveSceneName() == name;
        };
        ASSERT_TRUE(StepUntil([&] { return active("LoadingScreen"); }, 5));
        ASSERT_TRUE(StepUntil([&] { return active("GamePlay"); }, 20));
        Runtime().Advance(1.0f);
    }

    Vrenn_GameController& Controller() {
        return *Runtime().FindWithTag("GameController")->GetComponent<Vrenn_GameController>();
    }

    // Presses a button of the scene by name; fails the test when it cannot be pressed.
    void Press(const std::string& name) {
        std::string error;
        EXPECT_TRUE(Engine::PressButtonByName(Runtime(), name, error)) << name << ": " << error;
    }
    bool CanPress(const std::string& name) {
        std::string error;
        return Engine::PressButtonByName(Runtime(), name, error);
    }

    Engine::SceneObject* Hero(int number) {
        return Runtime().Find(
            std::vector<std::string>{"Flying Hero", "Stealth Master", "Magnet Girl"}[number - 1],
            true);
    }
};

TEST_F(GamePlaySceneTest, EveryLevelAndModeStartsWithoutAComplaint) {
    struct Case {
        GameMode mode;
        int32_t level;
    };
    std::vector<Case> cases;
    for (int32_t level = 1; level <= 10; ++level)
        cases.push_back({GameMode::LevelMode, level});
    cases.push_back({GameMode::SurvivalMode, 1});
    cases.push_back({GameMode::SandboxMode, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(ZelvoInteractive::Shared::NameOf(c.mode) + " " + std::to_string(c.level));
        Fresh();
        LogCapture capture;
        Vrenn_GameController& g = Open(Scenes::MainMenu, c.mode, c.level);
        Runtime().Advance(1.0f);
        EXPECT_EQ(Problems(capture), std::vector<std::string>{});
        EXPECT_EQ(g.currentLevel, c.level);
        EXPECT_TRUE(Active(g.Interface.LevelBrief));
        Press("HideLevelBrief");
        EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    }
}

// The lowest world height of what is drawn of the object and its children.
float LowestDrawnPoint(const Engine::SceneObject& object) {
    float lowest = std::numeric_limits<float>::infinity();
    for (const auto* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const Engine::Bounds& box = renderer->DrawnMesh()->LocalBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vector3 local{corner & 1 ? box.max.x : box.min.x,
                                        corner & 2 ? box.max.y : box.min.y,
                                        corner & 4 ? box.max.z : box.min.z};
            lowest = std::min(lowest, renderer->GetTransform().TransformPoint(local).y);
        }
    }
    return lowest;
}

// The height of the ground plane (a root's child "Ground") that lies under the point, if any.
std::optional<float> GroundUnder(Engine::Runtime& runtime, const Engine::Vector3& point) {
    for (Engine::SceneObject* root : runtime.Roots()) {
        for (Engine::SceneObject* child : root->Children()) {
            if (child->Name() != "Ground" || !child->ActiveInHierarchy()) continue;
            const Engine::Vector3 local = child->transform.InverseTransformPoint(point);
            const Engine::Bounds& plane =
                Engine::Mesh::Primitive(Engine::PrimitiveMesh::Plane)->LocalBounds();
            if (local.x >= plane.min.x && local.x <= plane.max.x && local.z >= plane.min.z &&
                local.z <= plane.max.z)
                return child->transform.Position().y;
        }
    }
    return std::nullopt;
}

TEST_F(GamePlaySceneTest, HeroesStandOnTheGroundWhereTheySpawn) {
    struct Case {
        GameMode mode;
        int32_t level;
    };
    // Level 3 has helpers at secondary spawns besides its hero.
    const Case cases[] = {{GameMode::LevelMode, 1},
                          {GameMode::LevelMode, 3},
                          {GameMode::SurvivalMode, 1},
                          {GameMode::SandboxMode, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ZelvoInteractive::Shared::NameOf(c.mode) + " " + std::to_string(c.level));
        Fresh();
        Vrenn_GameController& g = Open(Scenes::MainMenu, c.mode, c.level);
        Press("HideLevelBrief");
        Runtime().Advance(0.5f);
        // The hero in play, and the helpers the level put at its secondary spawns.
        std::vector<const Engine::SceneObject*> placed{g.MainPlayer.Get()};
        if (c.mode == GameMode::LevelMode) {
            for (const auto& helper : g.Levels[c.level - 1].SecondaryPlayers)
                placed.push_back(g.Players[helper.PlayerIndex].PlayerObject.Get());
        }
        EXPECT_EQ(placed.size(), c.level == 3 ? 3u : 1u);
        for (const Engine::SceneObject* hero : placed) {
            ASSERT_NE(hero, nullptr);
            SCOPED_TRACE(hero->Name());
            const std::optional<float> ground = GroundUnder(Runtime(), hero->transform.Position());
            ASSERT_TRUE(ground.has_value()) << "no ground under the hero";
            EXPECT_NEAR(LowestDrawnPoint(*hero), *ground, 1e-3f);
        }
    }
}

TEST_F(GamePlaySceneTest, OpenedOnItsOwnItPlaysLevelOneToTheNextLevel) {
    Vrenn_GameController& g = OpenAgain();
    EXPECT_EQ(g.currentLevel, 1);
    EXPECT_EQ(g.MainPlayer.Get(), Hero(1));
    EXPECT_EQ(g.Interface.BriefingText->GetText().rfind("A hostage is held", 0), 0u);
    EXPECT_EQ(g.Interface.TimerText->GetText(), "01:30");
    // The briefing covers the interface: nothing beneath it can be pressed.
    EXPECT_FALSE(CanPress("ObjectiveComplete"));
    EXPECT_FALSE(CanPress("PauseGame"));
    Press("HideLevelBrief");
    Runtime().Advance(2.0f);
    EXPECT_EQ(g.Interface.ObjectiveText->GetText(), "Reach the bank's rooftop");
    Press("ObjectiveComplete");
    EXPECT_EQ(g.Interface.ObjectiveText->GetText(), "Free the hostage");
    Press("ObjectiveComplete");
    EXPECT_EQ(SaveData::Instance()->Level, 2);
    // Well within the first half of the clock: 25 coins, and 3 gems shown only.
    EXPECT_EQ(SaveData::Instance()->Coins, 25);
    EXPECT_EQ(SaveData::Instance()->Gems, 0);
    // The panel after the win delay (1.5 s), the rewards a second later.
    Runtime().Advance(3.0f);
    EXPECT_TRUE(Active(g.Interface.LevelComplete));
    EXPECT_TRUE(Active(g.Interface.RewardsPanel));
    EXPECT_EQ(g.Interface.RewardsText[1]->GetText(), "3");
    // A second press before the fade covers the panel changes nothing.
    Press("LoadNextLevel");
    Press("LoadNextLevel");
    EXPECT_EQ(Manager().CurrentLevel, 2);
    ThroughLoadingScreen();
    Vrenn_GameController& next = Controller();
    EXPECT_EQ(next.currentLevel, 2);
    EXPECT_EQ(next.MainPlayer.Get(), Hero(2));
    EXPECT_FALSE(Active(next.Interface.GameTimer));
}

TEST_F(GamePlaySceneTest, LevelThreeFromTheMainMenuPlaysMagnetGirlWithHerHelpers) {
    Manager().CurrentPlayer = 1;
    Vrenn_GameController& g = Open(Scenes::MainMenu, GameMode::LevelMode, 3);
    EXPECT_EQ(g.currentPlayer, 3);
    EXPECT_EQ(g.MainPlayer.Get(), Hero(3));
    // The helpers stand at their points in level 3.
    const auto& secondary = g.Levels[2].SecondaryPlayers;
    ASSERT_EQ(secondary.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Engine::Vector3 hero = Hero(i + 1)->transform.Position();
        const Engine::Vector3 point = secondary[i].SpawnPoint->transform.Position();
        EXPECT_NEAR(hero.x, point.x, 1e-4f);
        EXPECT_NEAR(hero.z, point.z, 1e-4f);
    }
    Press("HideLevelBrief");
    Engine::SceneObject* marker1 = Runtime().Find("ObjectiveMarker1", true);
    Engine::SceneObject* marker2 = Runtime().Find("ObjectiveMarker2", true);
    Engine::SceneObject* target1 = Runtime().Find("Target1", true);
    EXPECT_TRUE(marker1->ActiveSelf());
    EXPECT_FALSE(marker2->ActiveSelf());
    Press("ObjectiveComplete");
    EXPECT_FALSE(marker1->ActiveSelf());
    EXPECT_TRUE(marker2->ActiveSelf());
    EXPECT_FALSE(target1->ActiveSelf()) << "the objective's own callback";
    // Switching heroes through the demo buttons keeps the level hero's controls.
    Press("SwitchPlayer1");
    EXPECT_EQ(g.MainPlayer.Get(), Hero(1));
    EXPECT_EQ(g.Players[2].PlayerControls->Opacity(), 1.0f);
}

TEST_F(GamePlaySceneTest, WinningTheLastLevelCompletesTheGame) {
    GameManager::Instance().InitializeGame();
    SaveData::Instance()->Level = 10;
    Vrenn_GameController& g = Open(Scenes::LevelSelection, GameMode::LevelMode, 10);
    Press("HideLevelBrief");
    for (int i = 0; i < g.TotalObjectives; ++i)
        Press("ObjectiveComplete");
    EXPECT_EQ(SaveData::Instance()->Level, 11);
    Runtime().Advance(2.0f);
    EXPECT_TRUE(Active(g.Interface.GameComplete));
    EXPECT_FALSE(Active(g.Interface.LevelComplete));
    EXPECT_FALSE(CanPress("LoadNextLevel"));
    EXPECT_TRUE(CanPress("LoadCurrentLevel_GameComplete"));
}

TEST_F(GamePlaySceneTest, ALostLevelShowsWhy) {
    Vrenn_GameController& g = OpenAgain();
    Press("HideLevelBrief");
    Press("GameLoose1");
    Runtime().Advance(2.0f);
    EXPECT_TRUE(Active(g.Interface.LevelFailed));
    EXPECT_TRUE(Active(g.Interface.ReasonPanel));
    EXPECT_EQ(g.Interface.ReasonText->GetText(), "The hero was defeated!");
    EXPECT_FALSE(Active(g.Interface.RewardsPanel));
    Press("LoadCurrentLevel_Failed");
    ThroughLoadingScreen();
    EXPECT_EQ(Controller().currentLevel, 1);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused) << "briefed again";
}

TEST_F(GamePlaySceneTest, PauseScreenHoldsTheTimer) {
    Vrenn_GameController& g = OpenAgain();
    Press("HideLevelBrief");
    Runtime().Advance(1.0f);
    Press("PauseGame");
    const int32_t left = g.LevelTime;
    Runtime().Advance(5.0f);
    EXPECT_EQ(g.LevelTime, left);
    EXPECT_FALSE(CanPress("ObjectiveComplete"));
    Press("ResumeGame");
    Runtime().Advance(3.0f);
    EXPECT_LT(g.LevelTime, left);
}

TEST_F(GamePlaySceneTest, SandboxTasksFollowOneAnotherAcrossReplays) {
    Vrenn_GameController* g = &Open(Scenes::MainMenu, GameMode::SandboxMode, 1);
    std::vector<int> given{g->currentSandboxLevel};
    Press("HideLevelBrief");
    Press("TaskComplete");
    given.push_back(g->currentSandboxLevel);
    Press("HideLevelBrief");
    Press("PauseGame");
    Press("LoadCurrentLevel_Pause");
    ThroughLoadingScreen();
    g = &Controller();
    given.push_back(g->currentSandboxLevel);
    for (int i = 0; i < 2; ++i) {
        Press("HideLevelBrief");
        Press("TaskComplete");
        given.push_back(g->currentSandboxLevel);
    }
    EXPECT_EQ(given, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_TRUE(Runtime().Find("Task2")->ActiveSelf());
    EXPECT_EQ(g->Interface.BriefingText->GetText(), "Rescue the cat stuck on the tower.");
}

TEST_F(GamePlaySceneTest, SurvivalFromTheMainMenuHoldsOutForAMinute) {
    Vrenn_GameController& g = Open(Scenes::MainMenu, GameMode::SurvivalMode, 1);
    EXPECT_TRUE(Active(g.SurvivalLevel.LevelObject));
    EXPECT_EQ(g.Interface.TimerText->GetText(), "01:00");
    Press("HideLevelBrief");
    Runtime().Advance(61.0f);
    EXPECT_EQ(g.LevelTime, 0);
    EXPECT_EQ(SaveData::Instance()->Coins, 30);
    Runtime().Advance(3.0f);
    EXPECT_TRUE(Active(g.Interface.LevelComplete));
    EXPECT_FALSE(Active(g.Interface.GameComplete));
    EXPECT_EQ(SaveData::Instance()->Level, 1);
    // A replay goes through the loading screen and holds out again.
    Press("LoadCurrentLevel_Complete");
    ThroughLoadingScreen();
    EXPECT_EQ(Manager().CurrentGameMode, GameMode::SurvivalMode);
    EXPECT_EQ(Controller().Interface.TimerText->GetText(), "01:00");
    EXPECT_FALSE(Controller().StartLoadNextScene);
    Press("HideLevelBrief");
    Runtime().Advance(64.0f);
    EXPECT_TRUE(Active(Controller().Interface.LevelComplete));
    // Survival leads back to where the player came from, the main menu, through the loading
    // screen.
    LogCapture capture;
    Press("LoadNextLevel");
    ASSERT_TRUE(StepUntil([&] { return Runtime().Scenes().ActiveSceneName() == "MainMenu"; }, 10));
    EXPECT_EQ(Problems(capture), std::vector<std::string>{});
    EXPECT_EQ(Manager().CurrentGameMode, GameMode::SurvivalMode);
}

}  // namespace
}  // namespace LevelTest
