// The game's first scene with the shipped content, as a launch of the game on an empty data
// directory runs it: the splash makes the session and the save file, the initializer starts
// the mediation core, and the splash moves on after its wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "content/registry/ContentRegistry.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_Initializer.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/screens/Vrenn_SplashScreen.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/monetisation/mediation/Plexa.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/kit/session/SessionTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Engine::LogLevel;
using Ostrel::Controllers::FadeSystem;
using Ostrel::Controllers::GameManager;
using Ostrel::Controllers::PlayerData;
using Ostrel::Controllers::SaveData;
using Ostrel::Controllers::Vrenn_GameSettings;
using Ostrel::Controllers::Vrenn_Initializer;
using Ostrel::Controllers::Vrenn_SaveSystem;
using Ostrel::Controllers::Vrenn_SFXController;
using Ostrel::Controllers::Vrenn_SplashScreen;
using Ostrel::Generic::Scenes;
using Ostrel::Generic::SoundType;
using Ostrel::Settings::VrennSettings;

class StartupSceneTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override { Content::RegisterAll(runtime_); }

    // One launch: the first scene, stepped for a second (less than the splash's wait).
    void Launch() {
        ASSERT_TRUE(runtime_.Scenes().Load("SplashScreen"));
        runtime_.Advance(1.0f);
    }

    Vrenn_SplashScreen* Splash() {
        Engine::SceneObject* object = runtime_.Find("SplashScreen");
        return object ? object->GetComponent<Vrenn_SplashScreen>() : nullptr;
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
    EXPECT_EQ(capture.CountAny("Ostrel: Game save file successfully created at: "), 1);
    EXPECT_EQ(runtime_.Service<Engine::Application>().TargetFrameRate(), 60);
    // The persistent parts every later screen uses.
    ASSERT_NE(Vrenn_SFXController::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Existing()->IsSFXControllerAvailable());
    ASSERT_NE(Vrenn_GameSettings::Instance(), nullptr);
    EXPECT_FALSE(Vrenn_GameSettings::Instance()->IsOpen());
    ASSERT_NE(Vrenn_Initializer::Instance(), nullptr);
    EXPECT_TRUE(Vrenn_Initializer::Instance()->GetSceneObject().IsPersistent());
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
    // Without a server address the project record fails at once, and the core starts.
    EXPECT_TRUE(core->IsStarted());
    EXPECT_EQ(capture.CountAny("Coinvey: Starting Kesh initialization !"), 1);
    // Exactly one core: the one the game manager made.
    EXPECT_EQ(runtime_.FindObjectsOfType<Plexa::Plexa>().size(), 1u);
}

TEST_F(StartupSceneTest, ASceneThatCarriesACoreGetsNoSecondOne) {
    runtime_.Scenes().Register("WithCore", [](Engine::Runtime& r) {
        r.CreateObject("Scene Plexa")->AddComponent<Plexa::Plexa>();
        r.CreateObject("Initializer")->AddComponent<Vrenn_Initializer>();
    });
    ASSERT_TRUE(runtime_.Scenes().Load("WithCore"));
    runtime_.Advance(0.5f);
    ASSERT_NE(Plexa::Plexa::Instance(), nullptr);
    EXPECT_EQ(Plexa::Plexa::Instance()->GetSceneObject().Name(), "Scene Plexa");
    EXPECT_TRUE(Plexa::Plexa::Instance()->IsStarted());
    EXPECT_EQ(runtime_.FindObjectsOfType<Plexa::Plexa>().size(), 1u);
    EXPECT_EQ(runtime_.Find("Plexa"), nullptr);
}

// The wait is real time: the pause time scale does not hold the splash up. It leaves once,
// into the main menu.
TEST_F(StartupSceneTest, SplashLeavesAfterItsWaitInRealTimeOnce) {
    Launch();
    runtime_.GetTime().timeScale = 0.01f;
    ASSERT_NE(Splash(), nullptr);
    EXPECT_FALSE(Splash()->leaving);
    runtime_.Advance(1.5f);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_FALSE(Splash()->leaving);
    runtime_.Advance(0.6f);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(Splash()->leaving);
    EXPECT_EQ(Splash()->NextScene,
              runtime_.Scenes().Has("MainMenu") ? Scenes::MainMenu : Scenes::GamePlay);
    EXPECT_EQ(GameManager::Existing()->SessionStartScene, Scenes::SplashScreen);
    runtime_.GetTime().timeScale = 1;
    ASSERT_TRUE(TestSupport::StepUntil(runtime_, [&] { return Splash() == nullptr; }));
    // The persistent parts came along; nothing made a second of them.
    EXPECT_EQ(runtime_.FindObjectsOfType<Vrenn_SFXController>().size(), 1u);
    EXPECT_EQ(runtime_.FindObjectsOfType<Vrenn_GameSettings>().size(), 1u);
    EXPECT_EQ(runtime_.FindObjectsOfType<Vrenn_Initializer>().size(), 1u);
    // The menu reaches the audio controller that came along, and plays its music.
    EXPECT_EQ(runtime_.Scenes().ActiveSceneName(), "MainMenu");
    ASSERT_TRUE(TestSupport::StepUntil(runtime_, [] {
        return Vrenn_SFXController::Instance()->PlayingMusicLoop() == SoundType::MenusMusic;
    }));
}

// Loading the splash again (a later copy of each persistent part wakes) keeps the first ones.
TEST_F(StartupSceneTest, ReloadedSplashKeepsOneOfEachPersistentPart) {
    Launch();
    Vrenn_SFXController* sfx = Vrenn_SFXController::Instance();
    Vrenn_GameSettings* settings = Vrenn_GameSettings::Instance();
    Vrenn_Initializer* initializer = Vrenn_Initializer::Instance();
    ASSERT_TRUE(runtime_.Scenes().Load("SplashScreen"));
    runtime_.Advance(0.5f);
    EXPECT_EQ(Vrenn_SFXController::Instance(), sfx);
    EXPECT_EQ(Vrenn_GameSettings::Instance(), settings);
    EXPECT_EQ(Vrenn_Initializer::Instance(), initializer);
    EXPECT_EQ(runtime_.FindObjectsOfType<Vrenn_SFXController>().size(), 1u);
    EXPECT_EQ(runtime_.FindObjectsOfType<Vrenn_GameSettings>().size(), 1u);
    EXPECT_EQ(runtime_.FindObjectsOfType<Vrenn_Initializer>().size(), 1u);
}

struct HeroFlagsCase {
    const char* name;
    std::vector<PlayerData> stored;
    std::vector<PlayerData> expected;
};

class HeroFlagsTest : public StartupSceneTest, public testing::WithParamInterface<HeroFlagsCase> {};

// The shipped settings have three heroes; the record gains flags up to that, saved at once.
TEST_P(HeroFlagsTest, SaveRecordHasOneFlagPerHero) {
    const HeroFlagsCase& c = GetParam();
    SaveData::SetInstance(std::make_shared<SaveData>());
    SaveData::Instance()->PlayersData = c.stored;
    ASSERT_TRUE(Vrenn_SaveSystem::SaveProgress());
    SaveData::SetInstance(nullptr);
    Launch();
    EXPECT_EQ(SaveData::Instance()->PlayersData, c.expected);
    // Saved as well: the file holds the completed list.
    SaveData::SetInstance(std::make_shared<SaveData>());
    Vrenn_SaveSystem::LoadProgress();
    EXPECT_EQ(SaveData::Instance()->PlayersData, c.expected);
}

const PlayerData kOn{true};
const PlayerData kOff{false};

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroFlagsTest,
    testing::Values(HeroFlagsCase{"Empty", {}, {kOn, kOff, kOff}},
                    HeroFlagsCase{"TwoOfThree", {kOn, kOn}, {kOn, kOn, kOff}},
                    HeroFlagsCase{"Three", {kOn, kOff, kOn}, {kOn, kOff, kOn}},
                    HeroFlagsCase{"Longer", {kOn, kOff, kOff, kOn}, {kOn, kOff, kOff, kOn}}),
    [](const testing::TestParamInfo<HeroFlagsCase>& info) { return info.param.name; });

}  // namespace
