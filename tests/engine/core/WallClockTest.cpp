/*
 * Checks that the wall clock follows the system clock until Set pins it, and that Advance moves
 * the reading in both modes. Each test builds its own Runtime, so a pinned time cannot leak into
 * the other.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"

namespace Engine {
namespace {

double SystemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(WallClock, ReadsTheSystemClockUntilSetThenMovesOnlyWhenAdvanced) {
    Runtime runtime;
    WallClock& clock = runtime.Service<WallClock>();
    const double before = SystemNow();
    const double now = clock.Now();
    EXPECT_GE(now, before);
    // Readings taken before and after bracket the clock's answer, so no exact match is needed.
    EXPECT_LE(now, SystemNow());

    clock.Set(1'000'000);
    runtime.Advance(2);
    EXPECT_EQ(clock.Now(), 1'000'000) << "a set clock followed the frames";
    clock.Advance(48 * 3600);
    EXPECT_EQ(clock.Now(), 1'000'000 + 48 * 3600);
    clock.Advance(-10);  // wall time never runs back
    EXPECT_EQ(clock.Now(), 1'000'000 + 48 * 3600);
}

TEST(WallClock, AnAdvanceMovesTheSystemClockReadingToo) {
    Runtime runtime;
    WallClock& clock = runtime.Service<WallClock>();
    clock.Advance(3600);
    // The two clocks are read at slightly different moments, so 3599 leaves one second of slack.
    EXPECT_GE(clock.Now(), SystemNow() + 3599);
}

}  // namespace
}  // namespace Engine
