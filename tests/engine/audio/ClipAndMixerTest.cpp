/*
 * Checks the parts of the audio code that need no runtime: building clips from a tone or from raw
 * samples, turning decibels into linear gains, and a mixer whose named parameters set the volumes
 * of its groups. Bad input is expected to leave a usable result, an empty clip or an unchanged
 * value, along with a log message. The expected gains are worked out from decibels by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

namespace Engine::Testing {
namespace {

TEST(AudioClipTest, ToneHasItsLengthAndLevel) {
    auto tone = AudioClip::Tone(440, 1.5f, 0.25f, 8000);
    EXPECT_EQ(tone->Frames(), 12000);
    EXPECT_DOUBLE_EQ(tone->Length(), 1.5);
    float peak = 0;
    // One cycle at 440 Hz is only about 18 samples at this rate, too few to be sure of one near
    // the crest, so the whole clip is searched.
    for (int64_t i = 0; i < tone->Frames(); ++i)
        peak = std::max(peak, std::fabs(tone->Sample(i, 0)));
    EXPECT_NEAR(peak, 0.25f, 1e-3f);
    EXPECT_EQ(tone->Sample(0, 0), 0);
    EXPECT_EQ(tone->Sample(5, 1), tone->Sample(5, 0));  // mono answers for both channels
}

TEST(AudioClipTest, BadShapesGiveAnEmptyClipWithAnError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples({0, 0, 0}, 2, 44100)->Frames(), 0);  // half a frame
    EXPECT_EQ(AudioClip::FromSamples({0, 0}, 3, 44100)->Frames(), 0);
    EXPECT_EQ(AudioClip::FromSamples({0, 0}, 0, 44100)->Frames(), 0);
    EXPECT_EQ(AudioClip::FromSamples({0, 0}, 1, 0)->Frames(), 0);
    EXPECT_EQ(AudioClip::Tone(nan, 1)->Frames(), 0);
    EXPECT_EQ(AudioClip::Tone(440, -1)->Frames(), 0);
    // One error for each of the six bad clips above. None of them is null, since each could be
    // asked for its frame count.
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio clip:"), 6);
    // Samples are interleaved by channel: frame 1, channel 1 of a stereo clip is index 1 * 2 + 1 =
    // 3, which holds 0.4.
    EXPECT_EQ(AudioClip::FromSamples({0.1f, 0.2f, 0.3f, 0.4f}, 2, 100)->Sample(1, 1), 0.4f);
}

TEST(AudioMixerTest, DecibelsBecomeLinearGains) {
    struct Case {
        float decibels, gain;
    };
    // The gain is 10^(dB / 20): -20 gives 0.1, 20 gives 10 and -6.0206 gives 0.5. The two lowest
    // rows expect silence.
    const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {20, 10}, {-80, 0}, {-200, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels << " dB";
}

TEST(AudioMixerTest, ExposedParameterSetsItsGroupAndGainsMultiplyDownTheTree) {
    AudioMixer mixer;
    auto music = mixer.AddGroup("Music");
    auto sfx = mixer.AddGroup("SFX");
    ASSERT_TRUE(mixer.ExposeVolume("MusicVolume", "Music"));
    ASSERT_TRUE(mixer.ExposeVolume("SFXVolume", "SFX"));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -20));
    float value = 0;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -20);
    EXPECT_NEAR(music->Gain(), 0.1f, 1e-5f);
    EXPECT_EQ(sfx->Gain(), 1);
    // Halves everything below the master: music goes from 0.1 to 0.05 and the untouched SFX group
    // from 1 to 0.5.
    mixer.Master()->SetVolumeDecibels(-6.0206f);
    EXPECT_NEAR(music->Gain(), 0.05f, 1e-4f);
    EXPECT_NEAR(sfx->Gain(), 0.5f, 1e-4f);
    EXPECT_EQ(mixer.ExposedParameters(), (std::vector<std::string>{"MusicVolume", "SFXVolume"}));
}

TEST(AudioMixerTest, ParameterValuesAreClampedToTheMixersRange) {
    AudioMixer mixer;
    mixer.AddGroup("Music");
    mixer.ExposeVolume("MusicVolume", "Music");
    float value = 0;
    mixer.SetFloat("MusicVolume", 1);  // the saved default of the settings: 1 dB, unchanged
    mixer.GetFloat("MusicVolume", value);
    EXPECT_EQ(value, 1);
    mixer.SetFloat("MusicVolume", 500);
    mixer.GetFloat("MusicVolume", value);
    EXPECT_EQ(value, AudioMixer::kLoudestDecibels);
    mixer.SetFloat("MusicVolume", -500);
    mixer.GetFloat("MusicVolume", value);
    EXPECT_EQ(value, AudioMixer::kSilentDecibels);
}

TEST(AudioMixerTest, UnknownNamesAndBadValuesAreRefused) {
    AudioMixer mixer;
    mixer.AddGroup("Music");
    mixer.ExposeVolume("MusicVolume", "Music");
    // A known value to compare with: after the refused NaN the parameter must still read -10.
    mixer.SetFloat("MusicVolume", -10);
    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", 0));
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    // An arbitrary starting value, which shows that a failed read leaves the caller's variable
    // alone.
    float value = 123;
    EXPECT_FALSE(mixer.GetFloat("MasterVolume", value));
    EXPECT_EQ(value, 123);
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -10);
    EXPECT_FALSE(mixer.ExposeVolume("MusicVolume", "Master"));  // name taken
    EXPECT_FALSE(mixer.ExposeVolume("VoiceVolume", "Voice"));   // no such group
    // Adding a name that exists hands back the existing group instead of making a second one.
    EXPECT_EQ(mixer.AddGroup("Music"), mixer.FindGroup("Music"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no exposed parameter \"MasterVolume\""));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Audio mixer"), 5);
}

}  // namespace
}  // namespace Engine::Testing
