/*
 * Checks how an animator stores and guards its parameters: defaults, typed reads and writes, wrong
 * names or types, and floats damped towards a target. Each test builds a fresh runtime, adds an
 * Animator to one object and calls its setters and getters directly, as a value can be read back
 * without stepping a frame. LogCapture is made before the calls whose messages a test looks for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/log/Log.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace Engine {
namespace {

// One parameter of each type, the three value types with defaults that differ from zero or false,
// so a test can tell a kept default from a value that was never stored. The state has no clip, as
// parameters do not need one.
std::shared_ptr<AnimatorController> LocomotionController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("InputMagnitude", 0.25f);
    controller->AddInt("SwordAttackValue", 2);
    controller->AddBool("Strafe", true);
    controller->AddTrigger("Hit");
    controller->AddLayer("Base").AddState("Idle", nullptr);
    return controller;
}

TEST(AnimatorParameters, StartAtTheirDefaultsAndReadBackWhatIsSet) {
    Runtime runtime;
    auto* animator = runtime.CreateObject("o")->AddComponent<Animator>(LocomotionController());
    EXPECT_EQ(animator->GetFloat("InputMagnitude"), 0.25f);
    EXPECT_EQ(animator->GetInteger("SwordAttackValue"), 2);
    EXPECT_TRUE(animator->GetBool("Strafe"));
    EXPECT_FALSE(animator->GetTrigger("Hit"));

    animator->SetFloat("InputMagnitude", -3.5f);
    // This is 2^24 + 1: had it passed through a float, it would come back as 16777216.
    animator->SetInteger("SwordAttackValue", 16777217);  // beyond a float's exact integers
    animator->SetBool("Strafe", false);
    animator->SetTrigger("Hit");
    EXPECT_EQ(animator->GetFloat("InputMagnitude"), -3.5f);
    EXPECT_EQ(animator->GetInteger("SwordAttackValue"), 16777217);
    EXPECT_FALSE(animator->GetBool("Strafe"));
    EXPECT_TRUE(animator->GetTrigger("Hit"));
    animator->ResetTrigger("Hit");
    EXPECT_FALSE(animator->GetTrigger("Hit"));
}

TEST(AnimatorParameters, UnknownNamesAndWrongTypesAreIgnoredAndLoggedOncePerName) {
    LogCapture log;
    Runtime runtime;
    auto* animator =
        runtime.CreateObject("Soldier")->AddComponent<Animator>(LocomotionController());
    // Three rounds of the same mistakes, so the counts of 1 below show that a warning is tied to
    // the name and not to the call.
    for (int i = 0; i < 3; ++i) {
        animator->SetTrigger("Run");
        animator->SetBool("Hit", true);
        animator->SetFloat("Strafe", 1.0f);
    }
    EXPECT_FALSE(animator->GetTrigger("Run"));
    // None of the refused writes got through: "Hit" is still unset after a bool write of true, and
    // "Strafe" still has its default.
    EXPECT_FALSE(animator->GetTrigger("Hit"));
    EXPECT_TRUE(animator->GetBool("Strafe"));
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on \"Soldier\" has no parameter \"Run\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Hit\" on \"Soldier\" is a trigger, not a bool"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Strafe\" on \"Soldier\" is a bool, not a float"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Missing\""));

    // NaN is refused too, so the default of 0.25 is still there.
    animator->SetFloat("InputMagnitude", NAN);
    EXPECT_EQ(animator->GetFloat("InputMagnitude"), 0.25f);
}

TEST(AnimatorParameters, WithoutAControllerEverythingReadsZero) {
    LogCapture log;
    Runtime runtime;
    auto* animator = runtime.CreateObject("o")->AddComponent<Animator>();
    animator->SetBool("Idle", true);
    EXPECT_FALSE(animator->GetBool("Idle"));
    EXPECT_EQ(animator->LayerCount(), 0);
    runtime.Advance(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter \"Idle\""));
}

TEST(AnimatorParameters, RepeatedParameterIsRefused) {
    LogCapture log;
    auto controller = LocomotionController();
    controller->name = "Twice";
    // A second "Strafe", this time with false: the first declaration has to win, so the animator
    // still reads true.
    controller->AddBool("Strafe", false);
    Runtime runtime;
    auto* animator = runtime.CreateObject("o")->AddComponent<Animator>(controller);
    EXPECT_TRUE(animator->GetBool("Strafe"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Twice\" has a nameless or repeated parameter"));
}

// A combatant drives "InputMagnitude" towards its speed every frame with a damping time.
class DampedFloat : public testing::TestWithParam<float> {};

TEST_P(DampedFloat, ApproachesItsTargetWithoutOvershootAndSettlesOnIt) {
    const float dampTime = GetParam();
    Runtime runtime;
    auto* animator = runtime.CreateObject("o")->AddComponent<Animator>(LocomotionController());
    animator->SetFloat("InputMagnitude", 0.0f);
    const float dt = 1.0f / 60;
    float previous = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        // Each call moves the value one damped step, so the target, the damping time and the frame
        // length are passed again every frame.
        animator->SetFloat("InputMagnitude", 1.0f, dampTime, dt);
        const float value = animator->GetFloat("InputMagnitude");
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 1.0f);
        previous = value;
        // About frame 12 for a damping time of 0.2 s and frame 30 for 0.5 s, at 60 frames a
        // second.
        if (frame == static_cast<int>(dampTime / dt)) {
            // A damping time in, it has covered most of the way but not all of it.
            EXPECT_GT(value, 0.4f);
            EXPECT_LT(value, 0.95f);
        }
        runtime.Step(dt);
    }
    // Three seconds are 15 damping times at 0.2 s and 6 at 0.5 s, enough to come within a
    // thousandth of the target.
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(DampTimes, DampedFloat, testing::Values(0.2f, 0.5f));

TEST(AnimatorParameters, SettingAFloatOutrightStopsItsDamping) {
    Runtime runtime;
    auto* animator = runtime.CreateObject("o")->AddComponent<Animator>(LocomotionController());
    const float dt = 1.0f / 60;
    animator->SetFloat("InputMagnitude", 0.0f);
    for (int frame = 0; frame < 5; ++frame)
        animator->SetFloat("InputMagnitude", 1.0f, 0.2f, dt);
    // Put back at rest: the next damped step towards rest leaves it there, without the
    // momentum the earlier damping had built up.
    animator->SetFloat("InputMagnitude", 0.0f);
    // Target and value are both 0 here, so only velocity left over from the five steps could move
    // it.
    animator->SetFloat("InputMagnitude", 0.0f, 0.2f, dt);
    EXPECT_EQ(animator->GetFloat("InputMagnitude"), 0.0f);
}

TEST(AnimatorParameters, DampTimeOfZeroSetsAtOnce) {
    Runtime runtime;
    auto* animator = runtime.CreateObject("o")->AddComponent<Animator>(LocomotionController());
    animator->SetFloat("InputMagnitude", 0.8f, 0.0f, 1.0f / 60);
    EXPECT_EQ(animator->GetFloat("InputMagnitude"), 0.8f);
}

}  // namespace
}  // namespace Engine
