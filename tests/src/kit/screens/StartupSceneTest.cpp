// The game's first scene with the shipped content: the start-up handshake makes the session and
// the save file, as a launch of the game on an empty data directory does.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/kit/StartupHandshake.h"
#include "content/registry/ContentRegistry.h"
#include "engine/log/Log.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Engine::LogLevel;
using Ostrel::Controllers::FadeSystem;
using Ostrel::Controllers::GameManager;
using Ostrel::Controllers::SaveData;
using Ostrel::Settings::VrennSettings;

class StartupSceneTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override { Content::RegisterAll(runtime_); }

    // One launch: the first scene, stepped for a second.
    void Launch() {
        ASSERT_TRUE(runtime_.Scenes().Load("SplashScreen"));
        runtime_.Advance(1.0f);
    }
};

TEST_F(StartupSceneTest, ShippedSettingsAssetIsReadWithoutComplaint) {
    LogCapture capture;
    VrennSettings::Instance();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "VrennSettings"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error, "VrennSettings"), 0);
    EXPECT_EQ(VrennSettings::GetProjectID(), 1001);
    EXPECT_TRUE(VrennSettings::Instance().EnableLogs);
    EXPECT_FLOAT_EQ(VrennSettings::GetFadeSpeed(), 1.5f);
    EXPECT_EQ(VrennSettings::Instance().AdPlacement.size(), 7u);
}

TEST_F(StartupSceneTest, FirstSceneRunsTheHandshakeAndCreatesTheSaveFile) {
    LogCapture capture;
    Launch();
    EXPECT_TRUE(std::filesystem::exists(data_.Path() / "SavedGame.json"));
    ASSERT_NE(SaveData::Instance(), nullptr);
    ASSERT_NE(GameManager::Existing(), nullptr);
    EXPECT_TRUE(GameManager::Existing()->OnGameInitialized.Empty());
    ASSERT_NE(FadeSystem::Instance(), nullptr);
    EXPECT_TRUE(FadeSystem::Instance()->fadeAnim);
    auto* handshake = runtime_.Find("StartupHandshake")->GetComponent<Content::StartupHandshake>();
    EXPECT_TRUE(handshake->initialized);
    EXPECT_EQ(capture.CountAny("Ostrel: Game save file successfully created at: "), 1);
}

TEST_F(StartupSceneTest, EditedCoinsAreCaughtOnTheNextLaunch) {
    Launch();
    SaveData::AddCoins(100);
    SessionTest::EditFile(data_.Path() / "SavedGame.json", "\"Coins\": 100", "\"Coins\": 1000");
    // The next launch is a new process: a new runtime with nothing loaded.
    Engine::Runtime next;
    Content::RegisterAll(next);
    LogCapture capture;
    ASSERT_TRUE(next.Scenes().Load("SplashScreen"));
    next.Advance(1.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "Save file modification detected, Resetting your progress !"),
              1);
    EXPECT_EQ(capture.CountAny("Ostrel: Game save file successfully loaded from: "), 1);
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
}

TEST_F(StartupSceneTest, FirstSceneMakesTheMediationCoreAndStartsIt) {
    LogCapture capture;
    Launch();
    Plexa::Plexa* core = Plexa::Plexa::Instance();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->GetSceneObject().Name(), "Plexa");
    EXPECT_TRUE(core->GetSceneObject().IsPersistent());
    EXPECT_TRUE(core->IsStarted());
    EXPECT_EQ(capture.CountAny("Coinvey: Starting Kesh initialization !"), 1);
    // Exactly one core: the one the game manager made.
    EXPECT_EQ(runtime_.FindObjectsOfType<Plexa::Plexa>().size(), 1u);
}

TEST_F(StartupSceneTest, ASceneThatCarriesACoreGetsNoSecondOne) {
    runtime_.Scenes().Register("WithCore", [](Engine::Runtime& r) {
        r.CreateObject("Scene Plexa")->AddComponent<Plexa::Plexa>();
        r.CreateObject("StartupHandshake")->AddComponent<Content::StartupHandshake>();
    });
    ASSERT_TRUE(runtime_.Scenes().Load("WithCore"));
    runtime_.Advance(0.5f);
    ASSERT_NE(Plexa::Plexa::Instance(), nullptr);
    EXPECT_EQ(Plexa::Plexa::Instance()->GetSceneObject().Name(), "Scene Plexa");
    EXPECT_EQ(runtime_.FindObjectsOfType<Plexa::Plexa>().size(), 1u);
    EXPECT_EQ(runtime_.Find("Plexa"), nullptr);
}

}  // namespace
