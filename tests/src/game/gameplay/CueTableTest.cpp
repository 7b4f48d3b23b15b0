// The authored cue table against the names the gameplay code plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "content/gameplay/AudioManagerBuilder.h"
#include "content/gameplay/SoundCueTable.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "src/game/gameplay/MyAudioManager.h"

namespace {

// Every cue name the gameplay code asks for; only "Boss LOOP" loops.
const char* const kGameplayCues[] = {
    "RobotPunch",
    "Punch",
    "Energy Gain",
    "Energy Blast",
    "Fireball Sound Effect",
    "Sword_02",
    "Boss LOOP",
    "Huge Monster Scream 2",
    "Monster Hit 1",
    "Sci Fi Assault Rifle 7",
    "Explosion Car_03",
    "Dead",
};

// The runtime member is constructed before the constructor body runs, so the content is registered
// on a ready runtime, and each test gets a fresh one.
class CueTableTest : public ::testing::Test {
  protected:
    CueTableTest() { Content::RegisterAll(runtime); }
    Engine::Runtime runtime;
};

// Three checks together make the table and kGameplayCues equal as sets. A failed insert catches a
// duplicate, contains catches a missing cue, and the size comparison catches an extra one: twelve
// listed names allow exactly twelve in the table.
TEST_F(CueTableTest, HoldsEveryGameplayCueOnceWithAClip) {
    auto table = runtime.Resources().Load<Content::SoundCueTable>(Content::kSoundCueTablePath);
    ASSERT_NE(table, nullptr);
    std::set<std::string> names;
    for (const Sound& sound : table->sounds) {
        SCOPED_TRACE(sound.name);
        EXPECT_TRUE(names.insert(sound.name).second) << "named twice";
        // This one aborts the test, because the lines below dereference the clip.
        ASSERT_NE(sound.clip, nullptr);
        EXPECT_GT(sound.clip->Length(), 0.1);
        EXPECT_LE(sound.clip->Length(), 4.0);
        // Both sides are booleans, so a one-shot cue that loops fails just as a boss cue that does
        // not.
        EXPECT_EQ(sound.loop, sound.name == "Boss LOOP");
        EXPECT_GT(sound.volume, 0);
        EXPECT_LE(sound.volume, 1);
        // Not silent, and within full scale.
        float peak = 0;
        // Only channel 0 is scanned, over the whole clip, and the largest absolute sample is kept.
        // A clip that swings between -0.4 and 0.3 gives a peak of 0.4.
        for (int64_t frame = 0; frame < sound.clip->Frames(); ++frame)
            peak = std::max(peak, std::abs(sound.clip->Sample(frame, 0)));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
    for (const char* cue : kGameplayCues)
        EXPECT_TRUE(names.contains(cue)) << cue;
    EXPECT_EQ(names.size(), std::size(kGameplayCues));
}

TEST_F(CueTableTest, BuiltManagerPlaysEveryCueThroughTheGroup) {
    auto mixer = std::make_shared<Engine::AudioMixer>();
    auto sfx = mixer->AddGroup("SFX");
    // The capture starts before the build, so a warning from building the manager counts as well
    // as one from playing a cue.
    Engine::LogCapture log;
    Content::BuildAudioManager(runtime, nullptr, sfx);
    MyAudioManager* manager = MyAudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const char* cue : kGameplayCues) {
        SCOPED_TRACE(cue);
        manager->PlaySFX(cue);
        const Sound* sound = nullptr;
        for (const Sound& candidate : manager->sounds) {
            if (candidate.name == cue) sound = &candidate;
        }
        ASSERT_NE(sound, nullptr);
        // No time is stepped between PlaySFX and this check, so even a very short clip cannot have
        // run out yet.
        EXPECT_TRUE(sound->source->IsPlaying());
        EXPECT_EQ(sound->source->OutputGroup(), sfx);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, ""), 0);
}

}  // namespace
