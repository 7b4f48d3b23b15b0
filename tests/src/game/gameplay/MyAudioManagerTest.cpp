/*
 * Runs MyAudioManager inside an Engine::Runtime and checks how its list of sounds turns into audio
 * sources that are played and stopped by name. Each test builds cues with Cue, hands them to Make,
 * and then reads the result through the source stored in each Sound. The cues have to be in place
 * before the manager wakes, because sources, range corrections and warnings are produced at that
 * point. Time moves on only when a test steps or advances the runtime, so playback positions are
 * predictable.
 */
#include "src/game/gameplay/MyAudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::LogLevel;
using Engine::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;

// The clip lasts the given number of seconds, which decides when a cue that does not loop falls
// silent. Volume and pitch keep the defaults of Sound unless a test changes them afterwards.
Sound Cue(std::string name, float seconds = 1, bool loop = false) {
    Sound sound;
    sound.name = std::move(name);
    sound.clip = AudioClip::Tone(440, seconds, 0.5f, 8000);
    sound.loop = loop;
    return sound;
}

class MyAudioManagerTest : public ::testing::Test {
  protected:
    // A manager with its cues authored before it wakes, as a scene builder makes it.
    MyAudioManager* Make(std::vector<Sound> sounds, const char* objectName = "AudioManager") {
        // Filled in by the callback, which captures by reference, so it is valid once Construct
        // returns. Construct holds back the wake-up until the callback ends, and that is what lets
        // the fields be set after AddComponent.
        MyAudioManager* manager = nullptr;
        runtime.Construct([&] {
            manager = runtime.CreateObject(objectName)->AddComponent<MyAudioManager>();
            manager->audioMixer = sfx;
            manager->sounds = std::move(sounds);
        });
        return manager;
    }

    // Declared first and so destroyed last, after the mixer and group handles. The order of the
    // next two also matters, because the initializer of sfx calls into mixer.
    Engine::Runtime runtime;
    std::shared_ptr<Engine::AudioMixer> mixer = std::make_shared<Engine::AudioMixer>();
    std::shared_ptr<Engine::AudioMixerGroup> sfx = mixer->AddGroup("SFX");
};

TEST_F(MyAudioManagerTest, SetUpGivesEveryCueASourceOfItsOwn) {
    Sound boss = Cue("Boss LOOP", 2, true);
    boss.volume = 0.4f;
    boss.pitch = 1.5f;
    MyAudioManager* manager = Make({Cue("Punch"), boss});
    EXPECT_EQ(MyAudioManager::Instance(), manager);
    const auto sources = manager->GetSceneObject().GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Sound& sound = manager->sounds[i];
        // Sources are made in list order, so the index of a cue is also the index of its source on
        // the object.
        ASSERT_EQ(sound.source.Get(), sources[i]);
        EXPECT_EQ(sound.source->Clip(), sound.clip);
        EXPECT_EQ(sound.source->OutputGroup(), sfx);
        EXPECT_FALSE(sound.source->IsPlaying());
    }
    EXPECT_EQ(sources[1]->Volume(), 0.4f);
    EXPECT_EQ(sources[1]->Pitch(), 1.5f);
    EXPECT_TRUE(sources[1]->Loop());
    EXPECT_FALSE(sources[0]->Loop());
}

TEST_F(MyAudioManagerTest, TwoCuesWithOneNamePlayOnlyTheFirst) {
    MyAudioManager* manager = Make({Cue("Energy Gain"), Cue("Punch"), Cue("Punch")});
    manager->PlaySFX("Punch");
    EXPECT_TRUE(manager->sounds[1].source->IsPlaying());
    EXPECT_FALSE(manager->sounds[2].source->IsPlaying());
    EXPECT_FALSE(manager->sounds[0].source->IsPlaying());
    // Without this direct start the second "Punch" would be silent anyway, and the check after
    // StopSFX could not tell a stop of the first match from a stop of every match.
    manager->sounds[2].source->Play();  // started by other means: StopSFX still takes the first
    manager->StopSFX("Punch");
    EXPECT_FALSE(manager->sounds[1].source->IsPlaying());
    EXPECT_TRUE(manager->sounds[2].source->IsPlaying());
}

TEST_F(MyAudioManagerTest, NamesMatchExactly) {
    MyAudioManager* manager = Make({Cue("Energy Blast"), Cue("Sword_02")});
    Engine::LogCapture log;
    // Each name is a near miss: other case, a trailing space, a mere prefix, a dropped zero, and
    // nothing at all.
    for (const char* name : {"energy blast", "Energy Blast ", "Energy", "Sword_2", ""}) {
        SCOPED_TRACE(name);
        manager->PlaySFX(name);
        manager->StopSFX(name);
        // Two warnings are due per name, one from PlaySFX and one from StopSFX.
        EXPECT_EQ(log.Count(LogLevel::Warning,
                            "MyAudioManager: no sound is named \"" + std::string(name) + "\""),
                  2);
        log.Clear();
    }
    for (const Sound& sound : manager->sounds)
        EXPECT_FALSE(sound.source->IsPlaying());
}

TEST_F(MyAudioManagerTest, PlayingACueThatPlaysRestartsIt) {
    MyAudioManager* manager = Make({Cue("Monster Hit 1", 2)});
    AudioSource* source = manager->sounds[0].source.Get();
    manager->PlaySFX("Monster Hit 1");
    runtime.Advance(0.5f, kFrame);
    ASSERT_GT(source->Time(), 0.4);
    manager->PlaySFX("Monster Hit 1");
    EXPECT_TRUE(source->IsPlaying());
    // The clip lasts 2 seconds and had reached about 0.5, so a call that merely let it run on
    // would leave the time near 0.5 instead of near 0.
    EXPECT_LT(source->Time(), 0.05);
}

TEST_F(MyAudioManagerTest, LoopedCuesPlayOnUntilStopped) {
    MyAudioManager* manager = Make({Cue("Boss LOOP", 0.5f, true), Cue("Dead", 0.5f)});
    manager->PlaySFX("Boss LOOP");
    manager->PlaySFX("Dead");
    // At 1.2 seconds a clip of 0.5 seconds has run through twice and is in its third pass, while
    // the cue without a loop ended after its first.
    runtime.Advance(1.2f, kFrame);
    EXPECT_TRUE(manager->sounds[0].source->IsPlaying());
    EXPECT_FALSE(manager->sounds[1].source->IsPlaying());
    manager->StopSFX("Boss LOOP");
    EXPECT_FALSE(manager->sounds[0].source->IsPlaying());
}

TEST_F(MyAudioManagerTest, ASecondManagerRemovesItsObjectAndTheNextSceneTakesOver) {
    MyAudioManager* first = Make({Cue("Punch")});
    MyAudioManager* second = Make({Cue("Punch")}, "Duplicate");
    SceneObject* duplicate = &second->GetSceneObject();
    // The surplus manager has made no sources even before a frame has run, though its object still
    // exists here and may be read.
    EXPECT_TRUE(duplicate->GetComponents<AudioSource>().empty());
    // The duplicate goes away during this step. Both second and duplicate dangle from here on, so
    // the next check looks the object up by name.
    runtime.Step(kFrame);
    EXPECT_EQ(runtime.Find("Duplicate"), nullptr);
    EXPECT_EQ(MyAudioManager::Instance(), first);

    // Destroying the first manager clears the shared instance. Otherwise the next manager would
    // count as a surplus one and remove itself too.
    runtime.DestroyNow(&first->GetSceneObject());
    EXPECT_EQ(MyAudioManager::Instance(), nullptr);
    MyAudioManager* next = Make({Cue("Dead")});
    EXPECT_EQ(MyAudioManager::Instance(), next);
    next->PlaySFX("Dead");
    EXPECT_TRUE(next->sounds[0].source->IsPlaying());
}

TEST_F(MyAudioManagerTest, AuthoredValuesOutsideTheirRangesAreBroughtIn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float volume, pitch, playedVolume, playedPitch;
    };
    // Volume is held to 0 through 1 and pitch to 0.1 through 3, while a value that is not a number
    // becomes 1. For example, pitch 0 plays at 0.1 and pitch 5 at 3.
    const std::vector<Case> cases = {
        {1.5f, 1, 1, 1}, {-1, 1, 0, 1}, {0.5f, 0, 0.5f, 0.1f}, {0.5f, 5, 0.5f, 3}, {nan, nan, 1, 1},
    };
    std::vector<Sound> sounds;
    for (const Case& c : cases) {
        Sound sound = Cue("Cue" + std::to_string(sounds.size()));
        sound.volume = c.volume;
        sound.pitch = c.pitch;
        sounds.push_back(sound);
    }
    // The capture has to start before Make, since the corrections are reported during set-up.
    Engine::LogCapture log;
    MyAudioManager* manager = Make(sounds);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(manager->sounds[i].name);
        EXPECT_EQ(manager->sounds[i].source->Volume(), cases[i].playedVolume);
        EXPECT_FLOAT_EQ(manager->sounds[i].source->Pitch(), cases[i].playedPitch);
    }
    // One warning comes from each of the first four cases, which have one bad value each, and two
    // from the last, where both are bad: 4 + 2 = 6.
    EXPECT_EQ(log.Count(LogLevel::Warning, "of the sound \"Cue"), 6);
}

TEST_F(MyAudioManagerTest, ACueWithoutAClipIsReportedAndPlaysNothing) {
    Sound silent = Cue("Explosion Car_03");
    silent.clip = nullptr;
    Engine::LogCapture log;
    MyAudioManager* manager = Make({silent});
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "MyAudioManager: the sound \"Explosion Car_03\" has no clip"));
    manager->PlaySFX("Explosion Car_03");
    // A cue without a clip still gets a source, so this dereference is valid.
    EXPECT_FALSE(manager->sounds[0].source->IsPlaying());
}

}  // namespace
