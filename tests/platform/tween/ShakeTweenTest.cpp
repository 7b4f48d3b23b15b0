/*
 * Records how far a shaken camera strays from its resting place in each frame, then checks the
 * shape of that path: its size, its fading, its rhythm and its repeatability. The tests share one
 * helper that runs a whole shake and returns the offsets, so they differ only in seed, fading and
 * randomness.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

namespace Platform {
namespace {

using Engine::Runtime;
using Engine::SceneObject;
using Engine::Vector3;

// The camera's offsets from its resting place, frame by frame, over a shake.
std::vector<Vector3> Offsets(uint32_t seed, bool fadeOut, float randomness = 90) {
    // A runtime of its own for each call, seeded before the shake starts, so two calls with one
    // seed can be compared exactly.
    Runtime runtime;
    runtime.Service<TweenService>().SetRandomSeed(seed);
    SceneObject* camera = runtime.CreateObject("Main Camera");
    const Vector3 rest{1, 2, 3};
    camera->transform.SetLocalPosition(rest);
    Tween::ShakePosition(*camera, 1.0f, 0.5f, 10, randomness, fadeOut).SetEase(Ease::Linear);
    std::vector<Vector3> offsets;
    // 66 frames are 1.1 seconds, a little more than the one-second shake, so the last offset is
    // taken after it has ended.
    for (int frame = 0; frame < 66; ++frame) {
        runtime.Step(1.0f / 60);
        offsets.push_back(camera->transform.LocalPosition() - rest);
    }
    return offsets;
}

TEST(ShakeTween, StaysWithinItsStrengthAndEndsWhereItBegan) {
    const std::vector<Vector3> offsets = Offsets(7, true);
    float largest = 0;
    for (const Vector3& offset : offsets)
        largest = std::max(largest, offset.Magnitude());
    EXPECT_LE(largest, 0.5f + 1e-4f);
    EXPECT_GT(largest, 0.2f);
    EXPECT_LT(offsets.back().Magnitude(), 1e-5f);
}

TEST(ShakeTween, FadingOutShrinksTheShakesTowardsTheEnd) {
    for (bool fadeOut : {true, false}) {
        const std::vector<Vector3> offsets = Offsets(11, fadeOut);
        float early = 0, late = 0;
        // Compares the first quarter of a second with the stretch from about 0.7 to 0.9 seconds,
        // which stops short of the end, where even an unfaded shake returns to rest.
        for (int frame = 0; frame < 15; ++frame)
            early = std::max(early, offsets[frame].Magnitude());
        for (int frame = 42; frame < 54; ++frame)
            late = std::max(late, offsets[frame].Magnitude());
        if (fadeOut)
            EXPECT_LT(late, early * 0.5f);
        else
            EXPECT_GT(late, early * 0.7f);
    }
}

TEST(ShakeTween, SwingsBackAndForthAboutVibratoTimesASecond) {
    // Without randomness every shake points the opposite way of the last.
    const std::vector<Vector3> offsets = Offsets(3, false, 0);
    // Three frames in, the camera is well into its first 0.1 second shake, which gives the
    // direction that later offsets are measured against.
    const Vector3 first = offsets[2];
    int reversals = 0;
    float previousSide = 1;
    for (const Vector3& offset : offsets) {
        const float side = Vector3::Dot(offset, first);
        if (side * previousSide < 0) ++reversals;
        // An offset of exactly zero keeps the last side, otherwise a swing passing through rest
        // would not be counted as a reversal.
        if (side != 0) previousSide = side;
    }
    // Ten shakes that alternate make nine reversals; one either way is allowed.
    EXPECT_GE(reversals, 8);
    EXPECT_LE(reversals, 10);
}

TEST(ShakeTween, SameSeedSamePath) {
    EXPECT_EQ(Offsets(5, true), Offsets(5, true));
    EXPECT_NE(Offsets(5, true), Offsets(6, true));
}

}  // namespace
}  // namespace Platform
