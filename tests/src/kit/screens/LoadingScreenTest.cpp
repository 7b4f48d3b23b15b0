#include "src/kit/screens/Vrenn_LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kit/KitAudio.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace {

using LevelTest::LogCapture;
using LevelTest::LogLevel;
using LevelTest::Scenes;
using ZelvoInteractive::Ostrel::Controllers::FadeSystem;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_LoadingScreen;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SFXController;
using ZelvoInteractive::Ostrel::Generic::SoundType;
using LoadingTypes = Vrenn_LoadingScreen::LoadingTypes;

constexpr float kFrame = 1.0f / 60.0f;

class LoadingScreenTest : public LevelTest::LevelFixture {
  protected:
    // Opens the shipped loading screen with `target` to load, after a menu scene that carries
    // the audio controller with the menu music playing.
    Vrenn_LoadingScreen& Open(Scenes target, LoadingTypes type = LoadingTypes::Bar) {
        for (const char* name : {"GamePlayScene", "GamePlayTutorial"})
            Runtime().Scenes().Register(name, [](Engine::Runtime&) {});
        Runtime().Scenes().Register("Menu",
                                    [](Engine::Runtime& r) { Content::BuildSFXController(r); });
        Manager().InitializeGame();
        Runtime().Scenes().Load("Menu");
        Runtime().Step(kFrame);
        Vrenn_SFXController::Instance()->PlayMusicLoop(SoundType::MenusMusic);
        Manager().NextSceneToLoad = target;
        Runtime().Scenes().Load("LoadingScreen");
        Runtime().Step(kFrame);
        auto* screen = Runtime().FindObjectOfType<Vrenn_LoadingScreen>();
        screen->LoadingType = type;
        Runtime().Step(kFrame);  // starts
        return *screen;
    }

    const std::string& ActiveScene() { return Runtime().Scenes().ActiveSceneName(); }
};

// The bar starts at 0 (the smoothed progress starts at -1), rises without ever falling, fills
// while the load holds at 0.9, and the scene changes only DelayTime after the hand-over began.
TEST_F(LoadingScreenTest, TheBarFillsWhileTheLoadHoldsThenTheTargetIsLetIn) {
    Vrenn_LoadingScreen& screen = Open(Scenes::GamePlayScene);
    ASSERT_TRUE(screen.Async);
    EXPECT_TRUE(screen.LoadingBar->ActiveSelf());
    EXPECT_FALSE(screen.LoadingIcon->ActiveSelf());
    for (int i = 0; i < 5; ++i) {
        Runtime().Step(kFrame);
        EXPECT_EQ(screen.Fill(), 0.0f);
        EXPECT_EQ(screen.LoadingBarFill->FillAmount(), 0.0f);
    }
    float last = 0;
    while (!screen.LevelLoadComplete && ActiveScene() == "LoadingScreen") {
        Runtime().Step(kFrame);
        EXPECT_GE(screen.Fill(), last);
        last = screen.Fill();
        EXPECT_FALSE(screen.Async->IsDone());
        ASSERT_LT(Runtime().GetTime().realTime, 60.0);
    }
    ASSERT_TRUE(screen.LevelLoadComplete);
    EXPECT_GE(screen.Fill(), 0.98f);
    EXPECT_FLOAT_EQ(screen.Async->Progress(), 0.9f);
    EXPECT_LT(screen.progress, 0.9f);
    // Held for DelayTime (3 s of game time) before the fade even starts.
    const double handOverAt = Runtime().GetTime().time;
    EXPECT_TRUE(StepUntil([&] { return ActiveScene() == "GamePlayScene"; }, 10));
    EXPECT_GE(Runtime().GetTime().time - handOverAt, 3.0);
}

TEST_F(LoadingScreenTest, TheIconVariantWaitsForTheHiddenFillToo) {
    Vrenn_LoadingScreen& screen = Open(Scenes::GamePlayTutorial, LoadingTypes::Icon);
    EXPECT_FALSE(screen.LoadingBar->ActiveSelf());
    EXPECT_TRUE(screen.LoadingIcon->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return screen.Async->Progress() >= 0.9f; }, 5));
    // The load is ready long before the hidden fill is.
    EXPECT_LT(screen.Fill(), 0.98f);
    EXPECT_FALSE(screen.LevelLoadComplete);
    ASSERT_TRUE(StepUntil([&] { return screen.LevelLoadComplete; }, 30));
    EXPECT_GE(screen.Fill(), 0.98f);
    EXPECT_TRUE(StepUntil([&] { return ActiveScene() == "GamePlayTutorial"; }, 10));
}

// The icon turns about the screen's axis by the same angle every frame of real time, whatever
// the time scale: a loading screen shown over a paused game still spins.
TEST_F(LoadingScreenTest, TheIconSpinsSteadilyInRealTimeEvenWhileGameTimeStands) {
    Vrenn_LoadingScreen& screen = Open(Scenes::GamePlayTutorial, LoadingTypes::Icon);
    Engine::Transform& icon = screen.LoadingIcon->transform;
    float perFrame = 0;
    for (const float timeScale : {1.0f, 0.0f, 0.01f}) {
        SCOPED_TRACE(timeScale);
        Runtime().GetTime().timeScale = timeScale;
        for (int i = 0; i < 3; ++i) {
            const Engine::Quaternion before = icon.LocalRotation();
            Runtime().Step(kFrame);
            const float turned = Engine::Quaternion::Angle(before, icon.LocalRotation());
            if (perFrame == 0) perFrame = turned;
            EXPECT_GT(turned, 1.0f);
            EXPECT_NEAR(turned, perFrame, 0.01f);
            // Still flat on the screen: the turn is about the axis pointing out of it.
            const Engine::Vector3 facing = icon.LocalRotation() * Engine::Vector3::Forward();
            EXPECT_NEAR(facing.z, 1.0f, 1e-4f);
        }
    }
}

TEST_F(LoadingScreenTest, OnlyTheCityCrossFadesTheMusic) {
    struct Case {
        Scenes target;
        const char* scene;
        SoundType music;
    };
    for (const Case& c : {Case{Scenes::GamePlayTutorial, "GamePlayTutorial", SoundType::MenusMusic},
                          Case{Scenes::GamePlayScene, "GamePlayScene", SoundType::GamePlayMusic}}) {
        SCOPED_TRACE(c.scene);
        Fresh();
        Open(c.target);
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == c.scene; }, 30));
        // Both halves of a cross-fade are over by now.
        Runtime().Advance(2.0f);
        EXPECT_EQ(Vrenn_SFXController::Instance()->PlayingMusicLoop(), c.music);
    }
}

TEST_F(LoadingScreenTest, AnUnknownTargetIsReportedOnceAndLeavesForTheMainMenu) {
    LogCapture capture;
    // A value no scene is named after (a damaged or newer session), so nothing can load it.
    Open(static_cast<Scenes>(42));
    EXPECT_EQ(capture.Count(LogLevel::Error, "\"42\" is not registered"), 1);
    ASSERT_NE(FadeSystem::Instance(), nullptr);
    EXPECT_EQ(FadeSystem::Instance()->SceneName, "MainMenu");
}

}  // namespace
