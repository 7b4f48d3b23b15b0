/*
 * Checks that the demo component's handlers reach the game manager and, through it, the bound
 * level controller. The set-up binds a recording level before adding the demo, so the handlers'
 * effects can be read from the recorder's calls and from the manager's state.
 */
#include "src/kit/session/Vrenn_Demo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "src/kit/session/GameManager.h"
#include "tests/src/kit/session/RecordingLevelController.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive::Ostrel;
using Controllers::GameManager;
using Controllers::Vrenn_Demo;
using Generic::GameState;
using Calls = std::vector<std::string>;

class DemoTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override {
        Engine::SceneObject* holder = runtime_.CreateObject("Level");
        holder->SetTag("GameController");
        level_ = holder->AddComponent<SessionTest::RecordingLevelController>();
        // Needs the tagged level above to exist already; otherwise the handlers would change the
        // manager's state but reach no recorder.
        GameManager::Instance().InitializeGC();
        demo_ = runtime_.CreateObject("Demo")->AddComponent<Vrenn_Demo>();
    }

    SessionTest::RecordingLevelController* level_ = nullptr;
    Vrenn_Demo* demo_ = nullptr;
};

TEST_F(DemoTest, HandlersDriveTheGameManagerAndTheLevel) {
    // Objectives starts at 1 and drops to 0 here, which gives the CheckLevelStatus(0) below.
    demo_->ObjectiveComplete();
    demo_->TaskComplete();
    // The handler takes just the index; the demo itself supplies true for disabling the current
    // player.
    demo_->SwitchPlayer(3);
    demo_->GameLoose(4);
    EXPECT_EQ(level_->calls, (Calls{"CheckLevelStatus(0)", "TaskComplete()",
                                    "SwitchPlayer(3, true)", "CheckLevelStatus(4)"}));
    // Still passed on after the loss above, since the state is GameLoose and not yet GameWin.
    demo_->DayComplete();
    EXPECT_EQ(level_->calls.back(), "DayComplete()");
    demo_->PauseTimer();
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GamePaused);
    demo_->ResumeTimer();
    EXPECT_EQ(GameManager::Instance().CurrentGameState, GameState::GameResumed);
}

// The set-up makes no store. The message is matched as it is logged, spelling included.
TEST_F(DemoTest, OpeningTheStoreWithoutOneWarns) {
    Engine::LogCapture capture;
    demo_->OpenStore();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning, "StoreManager Instace not found !"), 1);
}

}  // namespace
