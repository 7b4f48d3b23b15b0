/*
 * Checks the samples that reach the back end after sources, clips, pitch and mixer groups are
 * combined, then the opening of a real device. The mixing tests swap in a back end that records
 * its input at 1000 frames per second, so a step of 0.01 s yields ten stereo frames, or 20 floats.
 * Clips of a constant level make each expected output a simple product or sum. The device tests
 * choose SDL's driver through an environment variable before opening.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace Engine::Testing {
namespace {

constexpr float kFrame = 0.01f;  // ten output frames at the capturing rate

// The back end appends to captured through a pointer and nothing clears it, so tests that check
// its size take exactly one step first.
class MixingTest : public ::testing::Test {
  protected:
    MixingTest() {
        audio.UseBackend(std::make_unique<CapturingBackend>(&captured));
        mixer->AddGroup("Music");
        mixer->AddGroup("SFX");
        mixer->ExposeVolume("MusicVolume", "Music");
        mixer->ExposeVolume("SFXVolume", "SFX");
    }
    // The clip is ten seconds long so that it outlasts the steps of a test, and has the back end's
    // own rate so that pitch 1 needs no in-between samples. The group must already be in the
    // mixer.
    AudioSource* AddSource(const char* name, float level, const char* group) {
        auto* source = runtime.CreateObject(name)->AddComponent<AudioSource>();
        source->SetClip(SteadyClip(level, 10, CapturingBackend::kRate));
        source->SetOutputGroup(mixer->FindGroup(group));
        return source;
    }
    // The left channel of the last frame handed to the back end.
    float LastLevel() const { return captured.empty() ? -99 : captured[captured.size() - 2]; }

    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>();
    std::vector<float> captured;
};

TEST_F(MixingTest, SourceRoutedThroughTheMixerFollowsTheParameter) {
    AudioSource* music = AddSource("Music", 0.5f, "Music");
    // Clip level 0.5 times volume 0.8 gives 0.4 at the output.
    music->SetVolume(0.8f);
    music->Play();
    runtime.Step(kFrame);
    EXPECT_NEAR(LastLevel(), 0.4f, 1e-5f);
    // Halves the gain. The effective volume becomes 0.8 * 0.5 = 0.4, which leaves out the clip's
    // level; with that level the output is 0.2.
    mixer->SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(music->EffectiveVolume(), 0.4f, 1e-4f);
    runtime.Step(kFrame);
    EXPECT_NEAR(LastLevel(), 0.2f, 1e-4f);
    mixer->SetFloat("MusicVolume", AudioMixer::kSilentDecibels);
    runtime.Step(kFrame);
    EXPECT_EQ(LastLevel(), 0);
    EXPECT_TRUE(music->IsPlaying());  // silenced, not stopped
}

TEST_F(MixingTest, EachGroupHasItsOwnParameter) {
    AddSource("Music", 0.25f, "Music")->Play();
    AddSource("Punch", 0.25f, "SFX")->Play();
    // Both sources have the same level, so 0.25 at the output means that exactly one is heard.
    // Swapping the silent group below must give the same result.
    mixer->SetFloat("SFXVolume", AudioMixer::kSilentDecibels);
    runtime.Step(kFrame);
    EXPECT_NEAR(LastLevel(), 0.25f, 1e-5f);
    mixer->SetFloat("SFXVolume", 0);
    mixer->SetFloat("MusicVolume", AudioMixer::kSilentDecibels);
    runtime.Step(kFrame);
    EXPECT_NEAR(LastLevel(), 0.25f, 1e-5f);
}

TEST_F(MixingTest, SourcesAddUpAndTheSumIsClamped) {
    AddSource("A", 0.3f, "Music")->Play();
    AddSource("B", 0.3f, "SFX")->Play();
    runtime.Step(kFrame);
    EXPECT_NEAR(LastLevel(), 0.6f, 1e-5f);
    // The first two sources are still playing, so the sum is 0.3 + 0.3 + 0.9 = 1.5, which is cut
    // to 1.
    AddSource("C", 0.9f, "SFX")->Play();
    runtime.Step(kFrame);
    EXPECT_EQ(LastLevel(), 1.0f);
}

TEST_F(MixingTest, PausedListenerSendsSilenceAndKeepsTheClock) {
    AudioSource* music = AddSource("Music", 0.5f, "Music");
    music->Play();
    audio.SetListenerPaused(true);
    runtime.Step(kFrame);
    ASSERT_EQ(captured.size(), 20u);  // the device still gets its ten frames
    EXPECT_EQ(LastLevel(), 0);
    EXPECT_EQ(music->Time(), 0);
}

TEST_F(MixingTest, PitchResamplesTheClip) {
    // A ramp 0, 0.1, 0.2, ... at the output rate, played at half speed, gives the
    // in-between values.
    std::vector<float> ramp;
    // Neighbouring samples differ by 0.01, so a value halfway between two of them is easy to
    // recognise.
    for (int i = 0; i < 100; ++i)
        ramp.push_back(0.01f * static_cast<float>(i));
    auto* source = runtime.CreateObject("Ramp")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples(ramp, 1, CapturingBackend::kRate));
    source->SetPitch(0.5f);
    source->Play();
    runtime.Step(kFrame);
    ASSERT_EQ(captured.size(), 20u);
    // Output is left, right, left, right, so index 2 is frame 1. At half speed it reads position
    // 0.5, between 0 and 0.01. Index 18 is frame 9, at position 4.5, which gives 0.045.
    EXPECT_NEAR(captured[2], 0.005f, 1e-6f);
    EXPECT_NEAR(captured[18], 0.045f, 1e-6f);
    // Ten output frames at half speed use up five clip frames: 5 / 1000 = 0.005 s.
    EXPECT_NEAR(source->Time(), 0.005, 1e-9);
}

TEST_F(MixingTest, PlayingFromTheLastFrameReadsNoFurther) {
    AudioSource* music = AddSource("Music", 0.5f, "Music");
    music->SetTime(100);  // beyond the end: the last frame
    music->Play();
    runtime.Step(kFrame);  // the sanitizer build checks that no read went past the clip
    ASSERT_EQ(captured.size(), 20u);
    // Only the first of the ten frames has sound. The rest are filled with silence and the source
    // stops within the same step.
    EXPECT_NEAR(captured[0], 0.5f, 1e-6f);
    EXPECT_EQ(LastLevel(), 0);
    EXPECT_FALSE(music->IsPlaying());
}

// The variable belongs to the whole process, so it is removed after each test, also when a failed
// ASSERT leaves the body early.
class DeviceTest : public ::testing::Test {
  protected:
    ~DeviceTest() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(DeviceTest, WithoutASoundDeviceTheSystemStaysSilentAndKeepsTime) {
    // Must be set before OpenDevice, because SDL looks at it when its audio starts. A driver name
    // that does not exist makes opening fail even on a machine with a sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    LogCapture log;
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_EQ(audio.BackendName(), "silent");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the game plays silently"));
    auto* source = runtime.CreateObject("Music")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Tone(440, 1));
    source->Play();
    // The silent back end must still use up time, or the one-second tone would never end.
    runtime.Advance(1.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(DeviceTest, SdlDeviceTakesTheMix) {
    // SDL's dummy driver plays into nothing, at the pace of a real device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    ASSERT_TRUE(audio.OpenDevice());
    EXPECT_EQ(audio.BackendName(), "SDL");
    auto* source = runtime.CreateObject("Music")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Tone(440, 1));
    source->Play();
    runtime.Step(1.0f / 60);
    // The first frame fills the device's queue; the source has moved on by what was queued.
    EXPECT_GT(source->Time(), 0.0);
    // Filling the queue may take more than the 1/60 s of this step, so the position is only
    // checked against bounds.
    EXPECT_LE(source->Time(), 0.25);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace Engine::Testing
