/*
 * Drives one audio source through playing, pausing, stopping, looping, seeking and copying, and
 * reads its state and position after moving the runtime's clock. The fixture gives each test a
 * fresh runtime and a source with a one-second tone, so positions in seconds are also fractions of
 * the clip. Positions after an advance are compared with a tolerance of 0.02 s, while resets to
 * the start are checked exactly. Tests of refused calls also capture the log and look for the
 * warning.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Engine::Testing {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        // The object's name matters: the warnings checked below quote "Music".
        source = runtime.CreateObject("Music")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Tone(440, 1.0f));
    }
    Runtime runtime;
    AudioSource* source;
};

TEST_F(AudioSourceTest, ClipOfOneSecondStopsAfterOneSecondUnlessLooped) {
    source->Play();
    runtime.Advance(0.95f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.95, 0.02);
    // Brings the total to 1.05 s, past the end. A finished source reads position 0, not the clip's
    // length.
    runtime.Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);

    source->SetLoop(true);
    source->Play();
    // Two whole rounds and half of a third, so the position wraps to 0.5 instead of growing to
    // 2.5.
    runtime.Advance(2.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 0.02);
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts) {
    struct Case {
        float pitch, stillPlayingAt, stoppedBy;
    };
    // The one-second clip lasts 1 / pitch seconds: 0.5 s at pitch 2 and 2 s at pitch 0.5. Each
    // case checks 0.05 s before and after that moment.
    const Case cases[] = {{2, 0.45f, 0.55f}, {0.5f, 1.95f, 2.05f}};
    for (const Case& c : cases) {
        source->SetPitch(c.pitch);
        source->Play();
        runtime.Advance(c.stillPlayingAt);
        EXPECT_TRUE(source->IsPlaying()) << "pitch " << c.pitch;
        runtime.Advance(c.stoppedBy - c.stillPlayingAt);
        EXPECT_FALSE(source->IsPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceResumeGoesOnStopAndPlayStartOver) {
    source->Play();
    runtime.Advance(0.3f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Much longer than the clip, so a source that was still running would have ended here.
    runtime.Advance(5);
    EXPECT_NEAR(source->Time(), 0.3, 0.02);
    source->Resume();
    runtime.Advance(0.2f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5, 0.02);
    source->Play();  // again from the beginning
    EXPECT_EQ(source->Time(), 0);
    source->Stop();
    source->Resume();  // only a paused source resumes
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhateverTheTimeScale) {
    // Scale 0 freezes game time, yet the clip must still run out after 1.1 real seconds.
    runtime.GetTime().timeScale = 0;
    source->Play();
    runtime.Advance(1.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PausingTheListenerHoldsEverySource) {
    auto* effects = runtime.CreateObject("Effects")->AddComponent<AudioSource>();
    effects->SetClip(AudioClip::Tone(880, 1.0f));
    source->Play();
    effects->Play();
    runtime.Advance(0.2f);
    AudioSystem& audio = runtime.Service<AudioSystem>();
    audio.SetListenerPaused(true);
    runtime.Advance(3);
    EXPECT_NEAR(source->Time(), 0.2, 0.02);
    EXPECT_NEAR(effects->Time(), 0.2, 0.02);
    EXPECT_TRUE(source->IsPlaying());  // its own state is untouched
    audio.SetListenerPaused(false);
    // The three paused seconds do not count: 0.2 + 0.5 = 0.7. The next half second reaches 1.2 and
    // ends both clips.
    runtime.Advance(0.5f);
    EXPECT_NEAR(source->Time(), 0.7, 0.02);
    runtime.Advance(0.5f);
    EXPECT_FALSE(effects->IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndDisablingStopsIt) {
    source->Play();
    runtime.Advance(0.2f);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Music\" is disabled or inactive"));
    source->SetEnabled(true);
    // Enabling alone is not relied on to start the sound. The position near 0.1 afterwards shows a
    // start from the beginning, not from the 0.2 s reached before disabling.
    source->Play();
    runtime.Advance(0.1f);
    EXPECT_NEAR(source->Time(), 0.1, 0.02);
}

TEST_F(AudioSourceTest, SourceWithoutAClipWarnsAndStaysQuiet) {
    source->SetClip(nullptr);
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Music\" has no clip to play"));
    runtime.Advance(0.1f);  // and mixing passes it by
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOne) {
    source->Play();
    runtime.Advance(0.2f);
    // The old position of 0.2 s would also fit in this two-second clip, so the 0 below comes from
    // a reset and not from clamping.
    source->SetClip(AudioClip::Tone(220, 2));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1);
    source->SetVolume(-1);
    EXPECT_EQ(source->Volume(), 0);
    source->SetPitch(10);
    EXPECT_EQ(source->Pitch(), 3);
    source->SetPitch(-1);
    EXPECT_EQ(source->Pitch(), 0);
    LogCapture log;
    // Every ordered comparison with NaN is false, so a plain range check could let it through. It
    // is refused with a warning, and the volume still reads the 0 set above.
    source->SetVolume(std::nanf(""));
    EXPECT_EQ(source->Volume(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "volume is not a number"));
}

TEST_F(AudioSourceTest, CopyTakesTheSettingsButStartsStopped) {
    source->SetVolume(0.4f);
    source->SetLoop(true);
    source->Play();
    runtime.Advance(0.2f);
    // Copied while the original is playing at 0.2 s, so a play state or position that leaked into
    // the copy would show below.
    SceneObject* copy = runtime.Instantiate(source->GetSceneObject());
    auto* copied = copy->GetComponent<AudioSource>();
    EXPECT_EQ(copied->Clip(), source->Clip());
    EXPECT_EQ(copied->Volume(), 0.4f);
    EXPECT_TRUE(copied->Loop());
    EXPECT_FALSE(copied->IsPlaying());
    copied->Play();
    runtime.Advance(0.1f);
    EXPECT_NEAR(copied->Time(), 0.1, 0.02);
    // The original went on to 0.2 + 0.1 = 0.3 while the copy reached 0.1: each keeps its own
    // position.
    EXPECT_NEAR(source->Time(), 0.3, 0.02);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsWhereItStarts) {
    source->SetTime(0.5);
    source->Play();
    // Half a second is left from 0.5, so the source still plays after 0.45 s and has ended after
    // 0.55 s.
    runtime.Advance(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    runtime.Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SetTimeStaysInsideTheClip) {
    source->SetTime(5);
    EXPECT_LT(source->Time(), 1.0);
    EXPECT_GT(source->Time(), 0.99);
    source->Play();
    // Less than 0.01 s of the clip is left, so a single step of 0.02 s is enough to end it.
    runtime.Step(0.02f);
    EXPECT_FALSE(source->IsPlaying());
    source->SetTime(-2);
    EXPECT_EQ(source->Time(), 0);
}

}  // namespace
}  // namespace Engine::Testing
