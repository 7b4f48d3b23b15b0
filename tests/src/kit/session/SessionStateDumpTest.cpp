/*
 * Checks the JSON dumps of the session's state: the game manager's fields and the save record.
 * Both dumps must only look, giving null while there is nothing to show. Later tests fill the
 * manager or the record first and compare the dump with a written-out object or with the save
 * file.
 */
#include "src/kit/session/SessionStateDump.h"

#include <gtest/gtest.h>

#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "tests/src/kit/session/RecordingLevelController.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive::Ostrel;
using Controllers::DumpGameManagerState;
using Controllers::DumpSaveState;
using Controllers::GameManager;
using Controllers::SaveData;

class SessionStateDumpTest : public SessionTest::SessionFixture {};

TEST_F(SessionStateDumpTest, NothingIsDumpedOrMadeBeforeTheSessionStarts) {
    EXPECT_TRUE(DumpGameManagerState().is_null());
    EXPECT_TRUE(DumpSaveState().is_null());
    // A dump that went through Instance() would have created the manager as a side effect.
    EXPECT_EQ(GameManager::Existing(), nullptr);
}

TEST_F(SessionStateDumpTest, GameManagerFieldsByNameWithEnumerationNames) {
    GameManager& manager = GameManager::Instance();
    // The event is dumped as its number of handlers, so one empty handler gives 1.
    manager.OnGameInitialized.Add([] {});
    manager.CurrentLevel = 3;
    manager.SandboxLevel = 2;
    manager.CurrentPlayer = 2;
    manager.Objectives = 0;
    manager.SessionStartScene = Generic::Scenes::MainMenu;
    manager.NextSceneToLoad = Generic::Scenes::GamePlayScene;
    manager.CurrentGameMode = Generic::GameMode::SandboxMode;
    manager.CurrentGameState = Generic::GameState::GameLoose;
    // The plain values all differ from the manager's defaults, so a dump that ignored the current
    // state would fail. GC is null until a level is bound.
    const nlohmann::json expected = {
        {"OnGameInitialized", 1},
        {"CurrentLevel", 3},
        {"SandboxLevel", 2},
        {"CurrentPlayer", 2},
        {"Objectives", 0},
        {"SessionStartScene", "MainMenu"},
        {"NextSceneToLoad", "GamePlayScene"},
        {"CurrentGameMode", "SandboxMode"},
        {"CurrentGameState", "GameLoose"},
        {"GC", nullptr},
    };
    // Going through text gives both sides the same JSON type and leaves the order of members out
    // of this comparison.
    EXPECT_EQ(nlohmann::json::parse(DumpGameManagerState().dump()), expected);
    Engine::SceneObject* holder = runtime_.CreateObject("LevelController");
    holder->SetTag("GameController");
    holder->AddComponent<SessionTest::RecordingLevelController>();
    manager.InitializeGC();
    // Once bound, GC is shown by the name of the scene object that holds the controller.
    EXPECT_EQ(DumpGameManagerState()["GC"], "LevelController");
}

TEST_F(SessionStateDumpTest, SaveStateIsTheRecordAsInTheFile) {
    GameManager::Instance().InitializeGame();
    // Adding coins also saves, so file and record agree when they are compared.
    SaveData::AddCoins(12);
    // Members in the file's order, too.
    const nlohmann::ordered_json file =
        nlohmann::ordered_json::parse(SessionTest::ReadFile(data_.Path() / "SavedGame.json"));
    EXPECT_EQ(DumpSaveState(), file);
    EXPECT_EQ(DumpSaveState()["Coins"], 12);
    // A SHA-256 hash has 32 bytes, written as two hex digits each.
    EXPECT_EQ(DumpSaveState()["hashOfSaveData"].get<std::string>().size(), 64u);
}

}  // namespace
