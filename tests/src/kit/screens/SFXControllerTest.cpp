// The kit's audio controller as the splash scene carries it: the menu loop across screens, the
// real-time cross-fades, the one-shots and the mixer's two parameters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/kit/KitAudio.h"
#include "content/registry/ContentRegistry.h"
#include "engine/log/Log.h"
#include "src/kit/screens/ScreensStateDump.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Engine::LogLevel;
using Ostrel::Controllers::GameManager;
using Ostrel::Controllers::SaveData;
using Ostrel::Controllers::Vrenn_SFXController;
using Ostrel::Generic::SoundType;
using FadeType = Vrenn_SFXController::FadeType;

// Drives the audio controller inside a stepped runtime and checks what its two sources, its mixer,
// its fade record and the state dump show afterwards. The fixture installs a save record with
// known volumes, loads a scene that builds the controller, and keeps the instance pointer that the
// tests share. A test then calls the controller, advances the clock and reads the results back.
// Expected positions and volumes are sums of the steps taken since the last call, so adding or
// moving an Advance changes the numbers after it.
class SFXControllerTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override {
        Content::RegisterAll(runtime_);
        // The record goes in before the scene loads, so the controller starts with these volumes
        // available. The two values differ, so a swap of the music and effects volumes would show
        // in the mixer and dump checks.
        auto record = std::make_shared<SaveData>();
        record->MusicVolume = -12;
        record->SFXVolume = -6;
        SaveData::SetInstance(record);
        runtime_.Scenes().Register("Audio", [](Engine::Runtime& r) {
            Content::BuildSFXController(r)->GamePlayVolume = 0.3f;
        });
        // A menu screen with nothing of its own: the controller comes along as it persists.
        runtime_.Scenes().Register("Menu", [](Engine::Runtime& r) { r.CreateObject("Screen"); });
        ASSERT_TRUE(runtime_.Scenes().Load("Audio"));
        runtime_.Advance(0.1f);
        sfx_ = Vrenn_SFXController::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use sfx_
        // without checking it again.
        ASSERT_NE(sfx_, nullptr);
    }

    Engine::AudioSource& Music() { return *sfx_->BGAudioSource; }
    // Reads one mixer parameter by name. An ASSERT cannot be used in a function that returns a
    // value, so an unknown name records a failure and the test goes on.
    float Mixer(const char* parameter) {
        float value = 0;
        EXPECT_TRUE(sfx_->SoundMixer->GetFloat(parameter, value));
        return value;
    }

    Vrenn_SFXController* sfx_ = nullptr;
};

TEST_F(SFXControllerTest, ReportsItselfToTheSessionWhileItLives) {
    EXPECT_TRUE(GameManager::Instance().IsSFXControllerAvailable());
    // The pointer must not be used after this, so the remaining checks go through the manager and
    // the static accessor.
    runtime_.DestroyNow(&sfx_->GetSceneObject());
    EXPECT_FALSE(GameManager::Instance().IsSFXControllerAvailable());
    EXPECT_EQ(Vrenn_SFXController::Instance(), nullptr);
}

TEST_F(SFXControllerTest, MenuLoopRunsOnAcrossMenuScreensAndRestartsAfterALevel) {
    sfx_->PlayMusicLoop(SoundType::MenusMusic);
    EXPECT_TRUE(sfx_->Initialized);
    EXPECT_FLOAT_EQ(Music().Volume(), sfx_->MenusMusicVolume);
    runtime_.Advance(1.0f);
    // Level selection, then player selection: each asks for the menu loop again.
    for (int screen = 0; screen < 2; ++screen) {
        ASSERT_TRUE(runtime_.Scenes().Load("Menu"));
        runtime_.Advance(0.1f);
        // The same pointer as before shows that the controller outlived the scene load and was not
        // rebuilt.
        ASSERT_EQ(Vrenn_SFXController::Instance(), sfx_);
        sfx_->PlayMusicLoop(SoundType::MenusMusic);
    }
    // The position adds up to 1.0 + 2 * 0.1 + 0.5 = 1.7 s. Had the last menu request restarted the
    // clip, it would be near 0.5.
    runtime_.Advance(0.5f);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip(), sfx_->MenusMusic);
    EXPECT_NEAR(Music().Time(), 1.7, 0.1);  // never started over
    // A level: gameplay music, then the end of the level stops the loop.
    sfx_->PlayMusicLoop(SoundType::GamePlayMusic);
    EXPECT_EQ(Music().Clip(), sfx_->GamePlayMusic);
    runtime_.Advance(0.5f);
    sfx_->StopMusicLoop();
    EXPECT_FALSE(sfx_->Initialized);
    EXPECT_FALSE(Music().IsPlaying());
    // After a stop the same request begins at 0 again, unlike the repeated requests above, which
    // left the position alone.
    sfx_->PlayMusicLoop(SoundType::MenusMusic);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip(), sfx_->MenusMusic);
    EXPECT_NEAR(Music().Time(), 0.0, 1e-6);
}

TEST_F(SFXControllerTest, GameplayLoopStartsOverEvenWhilePlaying) {
    sfx_->PlayMusicLoop(SoundType::GamePlayMusic);
    runtime_.Advance(1.0f);
    EXPECT_GT(Music().Time(), 0.8);
    // Asking again for gameplay music rewinds it from about 1 s to 0, where asking again for menu
    // music would let it run on.
    sfx_->PlayMusicLoop(SoundType::GamePlayMusic);
    EXPECT_NEAR(Music().Time(), 0.0, 1e-6);
    // Types that are not music change nothing.
    sfx_->PlayMusicLoop(SoundType::LevelComplete);
    EXPECT_EQ(Music().Clip(), sfx_->GamePlayMusic);
}

TEST_F(SFXControllerTest, PauseAndResumeKeepThePlace) {
    sfx_->PlayMusicLoop(SoundType::MenusMusic);
    runtime_.Advance(0.5f);
    sfx_->PauseMusicLoop();
    runtime_.Advance(1.0f);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_NEAR(Music().Time(), 0.5, 0.05);
    sfx_->ResumMusicLoop();
    // Only the two half seconds of playing count, giving 1.0 s. If the paused second had counted
    // too, the position would be near 2.0.
    runtime_.Advance(0.5f);
    EXPECT_NEAR(Music().Time(), 1.0, 0.05);
}

// Each half lasts SoundFadeDuration of real time, whatever the time scale: the out half moves
// from 1 to GamePlayVolume, then the new clip fades in from 0 to it.
class CrossFadeTest : public SFXControllerTest, public testing::WithParamInterface<float> {};

TEST_P(CrossFadeTest, EachHalfTakesTheFadeDurationOfRealTime) {
    // With a scale of 0.01, a fade on scaled time would be only 0.0025 s along after the first
    // 0.25 s step, and the checks below would fail.
    runtime_.GetTime().timeScale = GetParam();
    sfx_->PlayMusicLoop(SoundType::MenusMusic);
    sfx_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
    EXPECT_FALSE(sfx_->Initialized);
    runtime_.Advance(0.25f);
    ASSERT_TRUE(sfx_->RunningFade());
    EXPECT_EQ(sfx_->RunningFade()->kind, FadeType::Out);
    EXPECT_NEAR(Music().Volume(), 0.65f, 0.03f);  // halfway from 1 to 0.3
    // At 0.45 s in total the out half is just short of its 0.5 s end, so the old clip must still
    // be set.
    runtime_.Advance(0.2f);
    EXPECT_EQ(sfx_->RunningFade()->kind, FadeType::Out);
    EXPECT_EQ(Music().Clip(), sfx_->MenusMusic);
    runtime_.Advance(0.1f);  // 0.55 s: the new clip has begun
    ASSERT_TRUE(sfx_->RunningFade());
    EXPECT_EQ(sfx_->RunningFade()->kind, FadeType::In);
    EXPECT_EQ(Music().Clip(), sfx_->GamePlayMusic);
    EXPECT_TRUE(Music().IsPlaying());
    // The in half is about 0.05 s old, a tenth of its length, so the volume is near 0.1 * 0.3 =
    // 0.03.
    EXPECT_LT(Music().Volume(), 0.1f);
    runtime_.Advance(0.4f);  // 0.95 s
    ASSERT_TRUE(sfx_->RunningFade());
    runtime_.Advance(0.1f);  // 1.05 s: done
    EXPECT_FALSE(sfx_->RunningFade());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CrossFadeTest, testing::Values(1.0f, 0.01f));

TEST_F(SFXControllerTest, ANewCrossFadeReplacesTheRunningOne) {
    sfx_->PlayMusicLoop(SoundType::MenusMusic);
    sfx_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
    runtime_.Advance(0.3f);
    // The replacement starts its own out half at 0.3 s, so its clip change is due at 0.8 s and its
    // end at 1.3 s. The checks fall at 0.6, 0.9 and 1.5 s, one in each phase.
    sfx_->CrossFadeMusicLoop(SoundType::MenusMusic);
    runtime_.Advance(0.3f);  // the first would have switched to gameplay by now
    ASSERT_TRUE(sfx_->RunningFade());
    EXPECT_EQ(sfx_->RunningFade()->kind, FadeType::Out);
    EXPECT_EQ(Music().Clip(), sfx_->MenusMusic);
    runtime_.Advance(0.3f);
    EXPECT_EQ(sfx_->RunningFade()->kind, FadeType::In);
    EXPECT_EQ(Music().Clip(), sfx_->MenusMusic);
    runtime_.Advance(0.6f);
    EXPECT_FALSE(sfx_->RunningFade());
    EXPECT_EQ(Music().Clip(), sfx_->MenusMusic);
    // A fade ends at GamePlayVolume even when it leads to the menu clip, not at MenusMusicVolume.
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);
}

TEST_F(SFXControllerTest, AFadeLengthNotAboveZeroWarnsAndUsesHalfASecond) {
    sfx_->SoundFadeDuration = 0;
    LogCapture capture;
    sfx_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
    EXPECT_EQ(capture.CountAny("SoundFadeDuration"), 1);
    // The checks at 0.45 s and 0.55 s bracket the change of halves, which pins the fallback length
    // to about half a second.
    runtime_.Advance(0.45f);
    EXPECT_EQ(sfx_->RunningFade()->kind, FadeType::Out);
    runtime_.Advance(0.1f);
    EXPECT_EQ(sfx_->RunningFade()->kind, FadeType::In);
}

TEST_F(SFXControllerTest, DumpShowsTheLoopTheMixerAndTheFade) {
    sfx_->Initialize();
    sfx_->PlayMusicLoop(SoundType::MenusMusic);
    nlohmann::ordered_json state = Ostrel::Controllers::DumpAudioState();
    EXPECT_EQ(state["musicLoop"], "MenusMusic");
    EXPECT_EQ(state["MusicVolume"], -12.0f);
    EXPECT_EQ(state["SFXVolume"], -6.0f);
    EXPECT_TRUE(state["fade"].is_null());
    sfx_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
    runtime_.Advance(0.25f);
    // The dump is a snapshot, so it has to be taken again after the clock moves. At 0.25 s of a
    // 0.5 s half, the fraction is 0.5.
    state = Ostrel::Controllers::DumpAudioState();
    EXPECT_EQ(state["fade"]["kind"], "Out");
    EXPECT_NEAR(state["fade"]["fraction"].get<float>(), 0.5f, 0.05f);
    sfx_->StopMusicLoop();
    EXPECT_TRUE(Ostrel::Controllers::DumpAudioState()["musicLoop"].is_null());
}

TEST_F(SFXControllerTest, MixerTakesTheSavedVolumesAndValuesUnchanged) {
    sfx_->Initialize();
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -12);
    EXPECT_FLOAT_EQ(Mixer("SFXVolume"), -6);
    // Fractional values would expose rounding in the setters, and both are exact in binary
    // floating point.
    sfx_->SetMusicVolume(-30.5f);
    sfx_->SetSFXVolume(-2.25f);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -30.5f);
    EXPECT_FLOAT_EQ(Mixer("SFXVolume"), -2.25f);
    // The sources play through the mixer's groups.
    EXPECT_EQ(Music().OutputGroup()->Name(), "Music");
    EXPECT_EQ(sfx_->SFXAudioSource->OutputGroup()->Name(), "SFX");
}

TEST_F(SFXControllerTest, OneShotsPickTheirClipAndCutOffThePlayingOne) {
    const struct {
        SoundType type;
        std::shared_ptr<Engine::AudioClip> clip;
    } cases[] = {
        {SoundType::GameSplash, sfx_->SplashScreen},
        {SoundType::LevelComplete, sfx_->LevelComplete},
        {SoundType::LevelFailed, sfx_->LevelFailed},
        {SoundType::ButtonPressed, sfx_->ButtonPress},
        {SoundType::CountDown, sfx_->CountDown},
        {SoundType::VirtualItemPurchased, sfx_->VirtualItemPurchase},
    };
    Engine::AudioSource& effects = *sfx_->SFXAudioSource;
    for (const auto& c : cases) {
        SCOPED_TRACE(ZelvoInteractive::Shared::NameOf(c.type));
        // Without this check a missing clip could compare equal to an empty source, and the case
        // would pass without playing anything.
        ASSERT_NE(c.clip, nullptr);
        sfx_->PlaySingleSFX(c.type);
        EXPECT_EQ(effects.Clip(), c.clip);
        EXPECT_TRUE(effects.IsPlaying());
        EXPECT_NEAR(effects.Time(), 0.0, 1e-6);
        // Moves the position off 0, so the next pass finds 0 only if its one-shot really started
        // over.
        runtime_.Advance(0.05f);
    }
    // A music type replays the one-shot it holds, from the start.
    runtime_.Advance(0.05f);
    sfx_->PlaySingleSFX(SoundType::MenusMusic);
    EXPECT_EQ(effects.Clip(), sfx_->VirtualItemPurchase);
    EXPECT_NEAR(effects.Time(), 0.0, 1e-6);
    // The music source was never given a clip, so the music type passed to the one-shot call did
    // not reach it.
    EXPECT_EQ(Music().Clip(), nullptr);
}

// Each one-shot that got to play is counted under the type asked for; a one-shot source that
// cannot play counts nothing.
TEST_F(SFXControllerTest, CountsTheOneShotsItPlayed) {
    sfx_->PlaySingleSFX(SoundType::ButtonPressed);
    // No time passes between the two presses, so a one-shot cut off at once by the next still
    // counts.
    sfx_->PlaySingleSFX(SoundType::ButtonPressed);
    sfx_->PlaySingleSFX(SoundType::CountDown);
    EXPECT_EQ(sfx_->OneShotsPlayed(SoundType::ButtonPressed), 2);
    EXPECT_EQ(sfx_->OneShotsPlayed(SoundType::CountDown), 1);
    EXPECT_EQ(sfx_->OneShotsPlayed(SoundType::LevelComplete), 0);

    // Disabling the source is what makes it unable to play here; the request is still made, but
    // the count stays 0.
    sfx_->SFXAudioSource->SetEnabled(false);
    sfx_->PlaySingleSFX(SoundType::LevelComplete);
    EXPECT_EQ(sfx_->OneShotsPlayed(SoundType::LevelComplete), 0);
}

}  // namespace
