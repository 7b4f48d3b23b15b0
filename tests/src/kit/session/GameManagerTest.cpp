/*
 * Checks the game manager as the one session object of a runtime: its defaults, its creation on
 * first use, the start-up handshake with screens, and the passing on of game events to a level
 * controller. The fixture gives each test a fresh runtime and data directory, so the first
 * Instance() call makes a manager in its default state. Tests that need a level bind one through
 * BindLevel() before raising events, then compare the recorder's call list with the expected one.
 * Tests without a level show what the manager does on its own.
 */
#include "src/kit/session/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/session/SaveData.h"
#include "tests/src/kit/session/RecordingLevelController.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive::Ostrel;
using Controllers::FadeSystem;
using Controllers::GameManager;
using Controllers::SaveData;
using Engine::LogCapture;
using Engine::LogLevel;
using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;
using SessionTest::RecordingLevelController;
using SessionTest::SharedUtils;
using Calls = std::vector<std::string>;

// The scene object holding the recorder belongs to the fixture's runtime, so the reference from
// BindLevel() is good for as long as that object lives.
class GameManagerTest : public SessionTest::SessionFixture {
  protected:
    // A gameplay scene object tagged "GameController" with a recording level controller, bound.
    RecordingLevelController& BindLevel() {
        Engine::SceneObject* holder = runtime_.CreateObject("LevelController");
        holder->SetTag("GameController");
        auto* level = holder->AddComponent<RecordingLevelController>();
        // Comes last because InitializeGC() searches at the moment it is called: the tag and the
        // component must already be in place, or GC stays empty.
        GameManager::Instance().InitializeGC();
        return *level;
    }
};

// With Objectives at 1, a single ObjectiveComplete() already brings the count to 0.
TEST_F(GameManagerTest, StartsWithTheSessionDefaults) {
    const GameManager& manager = GameManager::Instance();
    EXPECT_TRUE(manager.OnGameInitialized.Empty());
    EXPECT_EQ(manager.CurrentLevel, 1);
    EXPECT_EQ(manager.SandboxLevel, 0);
    EXPECT_EQ(manager.CurrentPlayer, 1);
    EXPECT_EQ(manager.Objectives, 1);
    EXPECT_EQ(manager.SessionStartScene, Scenes::GamePlay);
    EXPECT_EQ(manager.NextSceneToLoad, Scenes::SplashScreen);
    EXPECT_EQ(manager.CurrentGameMode, GameMode::LevelMode);
    EXPECT_EQ(manager.CurrentGameState, GameState::None);
    EXPECT_FALSE(manager.GC);
}

// Existing() is the way to ask for the manager without the side effect of creating one; it gives
// null until Instance() has run, and the same object afterwards.
TEST_F(GameManagerTest, ExistingNeverMakesTheManager) {
    EXPECT_EQ(GameManager::Existing(), nullptr);
    GameManager& made = GameManager::Instance();
    EXPECT_EQ(GameManager::Existing(), &made);
    EXPECT_EQ(&GameManager::Instance(), &made);
}

TEST_F(GameManagerTest, CreationCopiesTheSettingsAndMakesThePersistentFadeSystem) {
    // Must come before the first Instance() call, since creation is what copies the settings into
    // the static SharedUtils fields.
    AuthorSettings(R"({"ProjectID": 42, "EnableLogs": true, "UserSignature": "sig"})");
    runtime_.Scenes().Register("Empty", [](Engine::Runtime&) {});
    GameManager::Instance();
    EXPECT_EQ(SharedUtils::ProjectID, 42);
    EXPECT_TRUE(SharedUtils::EnableLogs);
    EXPECT_EQ(SharedUtils::Signature, "sig");
    Engine::SceneObject* fade = runtime_.Find("FadeSystem");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetComponent<FadeSystem>(), FadeSystem::Instance());
    EXPECT_TRUE(fade->IsPersistent());
    // Changes scene to show that the fade object outlives it; Step() lets the load take effect
    // before the check.
    runtime_.Scenes().Load("Empty");
    runtime_.Step(0.1f);
    EXPECT_NE(FadeSystem::Instance(), nullptr);
}

// No file exists at first, so the loading done by InitializeGame() also creates SavedGame.json.
TEST_F(GameManagerTest, FirstInitializeGameLoadsTheSaveRecordOnce) {
    EXPECT_EQ(SaveData::Instance(), nullptr);
    GameManager::Instance().InitializeGame();
    std::shared_ptr<SaveData> loaded = SaveData::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(std::filesystem::exists(data_.Path() / "SavedGame.json"));
    loaded->Coins = 77;  // not saved: a reload would lose it
    GameManager::Instance().InitializeGame();
    // Compares shared pointers, so an equal record in a new object would fail here too.
    EXPECT_EQ(SaveData::Instance(), loaded);
    EXPECT_EQ(SaveData::Instance()->Coins, 77);
}

// A screen controller doing the start-up handshake.
struct Screen {
    std::string name;
    Calls* log;
    // Kept so that the handler can take itself off the event.
    Engine::CallbackId id = 0;

    void Wake() {
        GameManager& manager = GameManager::Instance();
        // The handler captures this, so a Screen must neither move nor be destroyed while it is
        // registered.
        id = manager.OnGameInitialized.Add([this] { InitializeController(); });
    }
    void InitializeController() {
        // Runs while the event is being raised, so the event has to bear a handler removing
        // itself. Without the removal, a second InitializeGame() would initialise this screen
        // again.
        GameManager::Instance().OnGameInitialized.Remove(id);
        // Initialised after the record was loaded.
        log->push_back(name + (SaveData::Instance() ? " with record" : " without record"));
    }
};

// The first handler's removal of itself must not make the event skip the second. With the list
// [menu, store], taking out menu moves store to index 0, and a plain walk going on to index 1
// would miss it.
TEST_F(GameManagerTest, TwoScreensRegisteredBeforeTheFirstCallAreBothInitialised) {
    Calls log;
    Screen menu{"menu", &log}, store{"store", &log};
    menu.Wake();
    store.Wake();
    GameManager::Instance().InitializeGame();
    EXPECT_EQ(log, (Calls{"menu with record", "store with record"}));
    EXPECT_TRUE(GameManager::Instance().OnGameInitialized.Empty());
    GameManager::Instance().InitializeGame();
    EXPECT_EQ(log.size(), 2u);
}

// The record is loaded just once, but the event has to be raised on each call: a manager that
// returned early the second time would leave the later scene's screen uninitialised.
TEST_F(GameManagerTest, TheNextScenesScreenIsInitialisedByItsOwnCall) {
    Calls log;
    Screen splash{"splash", &log}, menu{"menu", &log};
    splash.Wake();
    GameManager::Instance().InitializeGame();
    menu.Wake();
    GameManager::Instance().InitializeGame();
    EXPECT_EQ(log, (Calls{"splash with record", "menu with record"}));
}

struct ObjectiveCase {
    int32_t before;
    int32_t after;
    Calls calls;
};

// The count drops while it is above 0, and the status is checked while it is 0 or more. So 3
// becomes 2 with a check, 0 stays 0 with a check, and -1 stays as it is with no check.
TEST_F(GameManagerTest, ObjectiveCompleteCountsDownAndChecksTheStatus) {
    RecordingLevelController& level = BindLevel();
    const ObjectiveCase cases[] = {
        {3, 2, {"CheckLevelStatus(0)"}},
        {1, 0, {"CheckLevelStatus(0)"}},
        {0, 0, {"CheckLevelStatus(0)"}},  // nothing left: still checked
        {-1, -1, {}},
    };
    for (const ObjectiveCase& c : cases) {
        SCOPED_TRACE(c.before);
        // One recorder serves all rows, so calls left from an earlier row would be counted in the
        // next.
        level.calls.clear();
        GameManager::Instance().Objectives = c.before;
        GameManager::Instance().ObjectiveComplete();
        EXPECT_EQ(GameManager::Instance().Objectives, c.after);
        EXPECT_EQ(level.calls, c.calls);
    }
}

// The first call sets the state to GameLoose; the second finds it there, logs the warning and is
// dropped. Reason 2 therefore reaches the level and reason 0 does not.
TEST_F(GameManagerTest, OnlyTheFirstLossIsReported) {
    RecordingLevelController& level = BindLevel();
    LogCapture capture;
    GameManager::Instance().GameLoose(2);
    GameManager::Instance().GameLoose(0);
    EXPECT_EQ(level.calls, (Calls{"CheckLevelStatus(2)"}));
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameLoose);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Game loose is being called multiple times !"), 1);
}

// Works like the repeated loss, with GameWin as the state that stops the second report.
TEST_F(GameManagerTest, OnlyTheFirstDayCompleteIsReported) {
    RecordingLevelController& level = BindLevel();
    LogCapture capture;
    GameManager::Instance().DayComplete();
    GameManager::Instance().DayComplete();
    EXPECT_EQ(level.calls, (Calls{"DayComplete()"}));
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameWin);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Day Complete is being called multiple times !"), 1);
}

// A report is dropped when the state already shows the same outcome, not when the game has merely
// ended. GameLoose(1) replaces GameWin, so the second DayComplete() goes through again.
TEST_F(GameManagerTest, ALossAfterAWinIsStillReportedAndTheOtherWayRound) {
    RecordingLevelController& level = BindLevel();
    GameManager::Instance().DayComplete();
    GameManager::Instance().GameLoose(1);
    GameManager::Instance().DayComplete();
    EXPECT_EQ(level.calls, (Calls{"DayComplete()", "CheckLevelStatus(1)", "DayComplete()"}));
}

TEST_F(GameManagerTest, TasksAndHeroSwitchesAreForwarded) {
    RecordingLevelController& level = BindLevel();
    GameManager::Instance().TaskComplete();
    GameManager::Instance().SwitchPlayer(2, false);
    EXPECT_EQ(level.calls, (Calls{"TaskComplete()", "SwitchPlayer(2, false)"}));
}

// No level is bound here: these calls need nothing but the manager. Resuming sets GameResumed and
// does not bring back the state from before the pause.
TEST_F(GameManagerTest, PauseAndResumeSetTheState) {
    GameManager::Instance().PauseTimer();
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
    GameManager::Instance().ResumeTimer();
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
}

// GC is empty, so each forwarding call has to skip the level, while the session's own fields still
// change: Objectives goes from 2 to 1 and the loss is recorded.
TEST_F(GameManagerTest, WithoutALevelControllerReportsOnlyUpdateTheSession) {
    GameManager& manager = GameManager::Instance();
    manager.Objectives = 2;
    manager.ObjectiveComplete();
    manager.TaskComplete();
    manager.SwitchPlayer(1, true);
    manager.GameLoose(3);
    EXPECT_EQ(manager.Objectives, 1);
    EXPECT_EQ(manager.CurrentGameState, GameState::GameLoose);
}

TEST_F(GameManagerTest, BindingFindsTheTaggedControllerAndForgetsItWithItsScene) {
    runtime_.Scenes().Register("Gameplay", [](Engine::Runtime& runtime) {
        Engine::SceneObject* holder = runtime.CreateObject("Controller");
        holder->SetTag("GameController");
        holder->AddComponent<RecordingLevelController>();
    });
    runtime_.Scenes().Register("Menu", [](Engine::Runtime&) {});
    runtime_.Scenes().Load("Gameplay");
    // The step carries out the scene load, so the tagged object exists by the time InitializeGC()
    // looks for it.
    runtime_.Step(0.1f);
    GameManager::Instance().InitializeGC();
    // An ASSERT, because the next check reaches through GC.
    ASSERT_TRUE(GameManager::Instance().GC);
    EXPECT_EQ(GameManager::Instance().GC->Name(), "Controller");
    runtime_.Scenes().Load("Menu");
    runtime_.Step(0.1f);
    // GC empties itself when the controller's scene goes, with no unbinding call, so later reports
    // do not reach a destroyed object.
    EXPECT_FALSE(GameManager::Instance().GC);
    GameManager::Instance().GameLoose(1);  // reaches nobody, harmlessly
}

// The search goes by tag: an object that has the right component but no tag is not found.
TEST_F(GameManagerTest, BindingWithoutATaggedControllerWarns) {
    runtime_.CreateObject("Untagged")->AddComponent<RecordingLevelController>();
    LogCapture capture;
    GameManager::Instance().InitializeGC();
    EXPECT_FALSE(GameManager::Instance().GC);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "tagged \"GameController\""), 1);
}

TEST_F(GameManagerTest, EachRuntimeHasItsOwnManager) {
    GameManager::Instance().CurrentLevel = 9;
    // From here on Instance() answers for the newer runtime and makes a new manager there, so
    // CurrentLevel reads 1 and not the 9 set above.
    Engine::Runtime next;
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
}

}  // namespace
