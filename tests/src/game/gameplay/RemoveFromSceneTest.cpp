/*
 * Runs a RemoveFromScene component frame by frame on a simulated clock and checks when it
 * deactivates its object. Make puts the component on a new object in the fixture's runtime and
 * gives it a lifetime; the tests then advance that runtime and read ActiveSelf or the component's
 * own fields. Checks on a nonzero lifetime fall a few frames either side of the deadline, so that
 * rounding in the summed frame times cannot decide a result.
 */
#include "src/game/gameplay/RemoveFromScene.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RemoveFromSceneTest : public ::testing::Test {
  protected:
    // An active object whose timer has started, as a pooled copy is once handed out.
    RemoveFromScene* Make(float maxTime, bool removeManual) {
        object = runtime.CreateObject("copy");
        auto* remover = object->AddComponent<RemoveFromScene>();
        remover->SetMaxTime(maxTime, removeManual);
        return remover;
    }

    Engine::Runtime runtime;
    Engine::SceneObject* object = nullptr;
};

TEST_F(RemoveFromSceneTest, SetMaxTimeSetsLifetimeAndManualFlag) {
    RemoveFromScene* remover = Make(2.5f, true);
    EXPECT_EQ(remover->maxTime, 2.5f);
    EXPECT_TRUE(remover->removeManual);
    remover->SetMaxTime(1, false);
    EXPECT_EQ(remover->maxTime, 1.0f);
    EXPECT_FALSE(remover->removeManual);
}

TEST_F(RemoveFromSceneTest, EnablingCountsAndDisablingResetsTheTimer) {
    RemoveFromScene* remover = Make(10, false);
    EXPECT_TRUE(remover->count);
    runtime.Advance(0.5f, kFrame);
    // Two frames, about 0.033 s, allow for a step more or less in how Advance splits 0.5 s.
    EXPECT_NEAR(remover->timer, 0.5f, 2 * kFrame);
    object->SetActive(false);
    EXPECT_FALSE(remover->count);
    EXPECT_EQ(remover->timer, 0.0f);
}

TEST_F(RemoveFromSceneTest, ZeroLifetimeDeactivatesOnTheFirstFrameAfterEnabling) {
    Make(0, false);
    ASSERT_TRUE(object->ActiveSelf());
    runtime.Step(kFrame);
    EXPECT_FALSE(object->ActiveSelf());
    // Enabled again after it has started: the same holds.
    object->SetActive(true);
    ASSERT_TRUE(object->ActiveSelf());
    runtime.Step(kFrame);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(RemoveFromSceneTest, DeactivatesOnceTheLifetimeHasPassed) {
    Make(1, false);
    runtime.Advance(0.9f, kFrame);
    EXPECT_TRUE(object->ActiveSelf());
    runtime.Advance(0.15f, kFrame);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(RemoveFromSceneTest, EveryEnablingStartsAFullLifetime) {
    Make(1, false);
    runtime.Advance(0.8f, kFrame);
    object->SetActive(false);
    object->SetActive(true);
    // 0.8 s on each side of the re-enabling makes 1.6 s, past the 1 s lifetime, so the object
    // stays active only if the timer restarted from zero.
    runtime.Advance(0.8f, kFrame);
    EXPECT_TRUE(object->ActiveSelf());
    runtime.Advance(0.25f, kFrame);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(RemoveFromSceneTest, LifetimeRunsOnGameTime) {
    Make(1, false);
    runtime.GetTime().timeScale = 0.5f;
    runtime.Advance(1.8f, kFrame);  // 0.9 s of game time
    EXPECT_TRUE(object->ActiveSelf());
    // Another 0.3 s at half speed adds 0.15 s, which brings game time to 1.05 s.
    runtime.Advance(0.3f, kFrame);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(RemoveFromSceneTest, ManualCopiesStayActive) {
    Make(0, true);
    runtime.Advance(10, kFrame);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(RemoveFromSceneTest, LocalTimerOverridesLifetimeAndManualFlag) {
    struct Case {
        float maxTime;
        bool removeManual;
    };
    for (Case c : {Case{100, false}, Case{100, true}, Case{0, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "maxTime " << c.maxTime << ", manual " << c.removeManual);
        RemoveFromScene* remover = Make(c.maxTime, c.removeManual);
        // A lifetime of 100 s would run far past the test and a manual copy would not go at all,
        // so a deactivation between 0.4 s and 0.55 s can come only from the local 0.5 s.
        remover->useLocalTimer = true;
        remover->localOffTimer = 0.5f;
        runtime.Advance(0.4f, kFrame);
        EXPECT_TRUE(object->ActiveSelf());
        runtime.Advance(0.15f, kFrame);
        EXPECT_FALSE(object->ActiveSelf());
    }
}

}  // namespace
