/*
 * Checks calls that a component schedules for later, once or repeatedly. Game time is moved by
 * hand in fixed steps, and the calls run inside those steps, at most once per schedule and frame.
 * They end when cancelled or when their owner is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct Owner : Component {};

TEST(Schedules, DelayedCallRunsOnceAfterItsGameTime) {
    Runtime runtime;
    auto* owner = runtime.CreateObject("o")->AddComponent<Owner>();
    int calls = 0;
    owner->CallLater(0.5f, [&] { ++calls; });
    // Nine frames reach 0.45 s, just short of the delay; the next two pass it.
    runtime.Advance(0.45f, 0.05f);
    EXPECT_EQ(calls, 0);
    runtime.Advance(0.1f, 0.05f);
    EXPECT_EQ(calls, 1);
    runtime.Advance(1.0f, 0.05f);
    EXPECT_EQ(calls, 1);
}

TEST(Schedules, RepeatingScheduleHonoursFirstDelayAndInterval) {
    Runtime runtime;
    auto* owner = runtime.CreateObject("o")->AddComponent<Owner>();
    std::vector<double> times;
    ScheduleId id = owner->Repeat(1.0f, 0.5f, [&] { times.push_back(runtime.GetTime().time); });
    // Covers the calls due at 1.0, 1.5 and 2.0 s but not the one at 2.5 s.
    runtime.Advance(2.05f, 0.05f);
    ASSERT_EQ(times.size(), 3u);
    // A call waits for a frame to reach its time, so it may be up to one 0.05 s frame late.
    EXPECT_NEAR(times[0], 1.0, 0.051);
    EXPECT_NEAR(times[1], 1.5, 0.051);
    EXPECT_NEAR(times[2], 2.0, 0.051);
    owner->CancelSchedule(id);
    runtime.Advance(2.0f, 0.05f);
    EXPECT_EQ(times.size(), 3u);
}

TEST(Schedules, ScheduleFiresAtMostOncePerFrameEvenWhenBehind) {
    Runtime runtime;
    auto* owner = runtime.CreateObject("o")->AddComponent<Owner>();
    int calls = 0;
    owner->Repeat(0.0f, 0.01f, [&] { ++calls; });
    // One frame spans thirty intervals, yet the missed calls are not made up for.
    runtime.Step(0.3f);
    EXPECT_EQ(calls, 1);
}

TEST(Schedules, CallsDieWithTheirOwner) {
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("o");
    auto* owner = object->AddComponent<Owner>();
    int calls = 0;
    owner->CallLater(0.1f, [&] { ++calls; });
    owner->Repeat(0.1f, 0.1f, [&] { ++calls; });
    runtime.Destroy(object);
    runtime.Advance(1.0f, 0.05f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runtime.Calls().PendingCount(), 0u);
}

TEST(Schedules, CallsRunOnGameTime) {
    Runtime runtime;
    auto* owner = runtime.CreateObject("o")->AddComponent<Owner>();
    runtime.GetTime().timeScale = 0.5f;
    bool called = false;
    owner->CallLater(1.0f, [&] { called = true; });
    // At half speed this is 0.95 s of game time; the next step brings it to 1.025 s.
    runtime.Advance(1.9f, 0.05f);
    EXPECT_FALSE(called);
    runtime.Advance(0.15f, 0.05f);
    EXPECT_TRUE(called);
}

TEST(Schedules, CallThatCancelsItselfOrAddsAnotherIsSafe) {
    Runtime runtime;
    auto* owner = runtime.CreateObject("o")->AddComponent<Owner>();
    int repeats = 0, follow = 0;
    ScheduleId id = 0;
    // Captured by reference, as the id is assigned only after Repeat returns.
    id = owner->Repeat(0.1f, 0.1f, [&] {
        ++repeats;
        owner->CancelSchedule(id);
        owner->CallLater(0, [&] { ++follow; });
    });
    runtime.Advance(1.0f, 0.05f);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(follow, 1);
}

}  // namespace
}  // namespace Engine
