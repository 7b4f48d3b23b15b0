/*
 * Drives animators through states, triggers, transitions and clip events, and checks where they
 * end up and how often handlers ran. A test describes a controller, hands it to a Rig, sets
 * parameters and then advances the runtime, since transitions are tested and clips played as
 * frames run. The controller has to be complete before the Rig is made, because an animator keeps
 * the controller as it was when it took it. Times are chosen to fall clearly before or after an
 * event or exit, so that the length of a frame does not decide the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace Engine {
namespace {

using Testing::Clip;
using Testing::EventRecorder;

// Idle, and an attack started by a trigger whose clip calls "HitEvent" at 0.5 s and returns to
// idle at its end.
std::shared_ptr<AnimatorController> AttackController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Attack";
    controller->AddTrigger("AirPunch");
    auto& base = controller->AddLayer("Base");
    base.AddState("Idle", Clip("idle", 1.0f, true));
    base.AddState("Punch", Clip("punch", 1.0f, false, {{0.5f, "HitEvent"}}));
    base.AddTransition("Idle", "Punch").If("AirPunch");
    // No condition is added: reaching the exit time is enough to leave the state.
    base.AddTransition("Punch", "Idle").exitTime = 1.0f;
    return controller;
}

// Puts an animator with the given controller on an object named "Hero" and passes on the event
// names the test wants counted; a test that counts something other than "HitEvent" must name it
// here.
struct Rig : Testing::AnimatorRig {
    explicit Rig(std::shared_ptr<const AnimatorController> controller,
                 std::vector<std::string> events = {"HitEvent"})
        : AnimatorRig(std::move(controller), "Hero", std::move(events)) {}
};

TEST(AnimatorStateMachine, TriggerStartsAClipWhoseEventCallsTheHandlerOnceAtItsTime) {
    Rig rig(AttackController());
    rig.runtime.Advance(0.5f);
    EXPECT_TRUE(rig.animator->IsInState(0, "Idle"));
    rig.animator->SetTrigger("AirPunch");
    // 0.45 s into the punch, just short of its event at 0.5 s; the next 0.1 s carries the clip to
    // 0.55 s and past it.
    rig.runtime.Advance(0.45f);
    EXPECT_TRUE(rig.animator->IsInState(0, "Punch"));
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 0);
    rig.runtime.Advance(0.1f);
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 1);
    rig.runtime.Advance(2.0f);
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 1);
    EXPECT_TRUE(rig.animator->IsInState(0, "Idle"));
}

TEST(AnimatorStateMachine, EventsFollowGameTimeAtHalfTimeScale) {
    Rig rig(AttackController());
    rig.runtime.GetTime().timeScale = 0.5f;
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(0.9f);  // 0.45 s of game time
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 0);
    // 1.1 s of real time in all, which is 0.55 s of game time, so the event at 0.5 s has passed.
    rig.runtime.Advance(0.2f);
    ASSERT_EQ(rig.recorder->Count("HitEvent"), 1);
    EXPECT_NEAR(rig.recorder->calls[0].gameTime, 0.5, 1.0 / 60);
    EXPECT_GT(rig.runtime.GetTime().realTime, 1.0);
}

TEST(AnimatorStateMachine, UnscaledAnimatorKeepsItsPaceWhileTheGameIsPaused) {
    Rig rig(AttackController());
    rig.animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // At this scale 0.55 s of real time is only 0.0055 s of game time, so the event at 0.5 s can
    // be reached only if the animator runs on unscaled time.
    rig.runtime.GetTime().timeScale = 0.01f;
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(0.55f);
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 1);
}

TEST(AnimatorStateMachine, NothingPlaysAtTimeScaleZero) {
    Rig rig(AttackController());
    rig.runtime.GetTime().timeScale = 0;
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(2.0f);
    // Transitions are still tested in a frame that takes no game time, so the trigger moves the
    // animator to the punch, which then stays at its very start.
    EXPECT_TRUE(rig.animator->IsInState(0, "Punch"));
    EXPECT_EQ(rig.animator->GetCurrentStateInfo(0).normalizedTime, 0.0);
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 0);
}

TEST(AnimatorStateMachine, TriggerWaitsUntilATransitionTestsItOrItIsReset) {
    Rig rig(AttackController());
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(0.2f);
    // Taken by Idle -> Punch and cleared then.
    EXPECT_FALSE(rig.animator->GetTrigger("AirPunch"));

    // Set during the punch, nothing tests it until the punch is back in idle.
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(0.3f);
    EXPECT_TRUE(rig.animator->GetTrigger("AirPunch"));
    // 1.1 s after the punch began: it ended at about 1 s, idle took the waiting trigger and a
    // second punch is under way.
    rig.runtime.Advance(0.6f);
    EXPECT_TRUE(rig.animator->IsInState(0, "Punch"));
    EXPECT_FALSE(rig.animator->GetTrigger("AirPunch"));

    // Lets the second punch run out first, so that idle would take the trigger at once if the
    // reset did not clear it.
    rig.runtime.Advance(1.5f);
    rig.animator->SetTrigger("AirPunch");
    rig.animator->ResetTrigger("AirPunch");
    rig.runtime.Advance(0.2f);
    EXPECT_TRUE(rig.animator->IsInState(0, "Idle"));
}

TEST(AnimatorStateMachine, AnyStateTransitionLeavesWhicheverStatePlays) {
    auto controller = AttackController();
    controller->AddTrigger("Death");
    auto& base = controller->layers[0];
    // The event sits at time 0, so the test also checks that entering a state fires an event on
    // its first instant, and just once.
    base.AddState("Dead", Clip("death", 2.0f, false, {{0.0f, "Fall"}}));
    base.AddAnyStateTransition("Dead").If("Death");

    for (bool fromPunch : {false, true}) {
        Rig rig(controller, {"HitEvent", "Fall"});
        if (fromPunch) {
            rig.animator->SetTrigger("AirPunch");
            // 0.2 s in, well before the impact at 0.5 s; the second that follows the death would
            // carry the clip past it if the punch kept playing.
            rig.runtime.Advance(0.2f);
            ASSERT_TRUE(rig.animator->IsInState(0, "Punch"));
        }
        rig.animator->SetTrigger("Death");
        rig.runtime.Advance(1.0f);
        EXPECT_TRUE(rig.animator->IsInState(0, "Dead")) << fromPunch;
        EXPECT_EQ(rig.recorder->Count("Fall"), 1) << fromPunch;
        // The punch was left before its impact.
        EXPECT_EQ(rig.recorder->Count("HitEvent"), 0) << fromPunch;
    }
}

TEST(AnimatorStateMachine, AnyStateTransitionsComeBeforeThoseOfTheCurrentState) {
    auto controller = AttackController();
    controller->AddTrigger("Death");
    auto& base = controller->layers[0];
    base.AddState("Dead", nullptr);
    // Authored first, but from the current state: the death from any state wins.
    base.AddTransition("Idle", "Punch").If("Death");
    base.AddAnyStateTransition("Dead").If("Death");
    Rig rig(controller);
    rig.animator->SetTrigger("Death");
    // One frame is enough: both transitions wait for the same trigger, and the one tested first
    // takes it.
    rig.runtime.Step(1.0f / 60);
    EXPECT_TRUE(rig.animator->IsInState(0, "Dead"));
}

TEST(AnimatorStateMachine, AnyStateTransitionRestartsItsStateOnlyWhenAllowed) {
    for (bool canTransitionToSelf : {true, false}) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Hit");
        auto& base = controller->AddLayer("Base");
        base.AddState("Idle", Clip("idle", 1.0f, true));
        base.AddState("Flinch", Clip("flinch", 1.0f, false, {{0.0f, "Flinch"}}));
        base.AddAnyStateTransition("Flinch").If("Hit").canTransitionToSelf = canTransitionToSelf;
        Rig rig(controller, {"Flinch"});
        rig.animator->SetTrigger("Hit");
        rig.runtime.Advance(0.5f);
        rig.animator->SetTrigger("Hit");
        rig.runtime.Advance(0.1f);
        // The event at time 0 counts the starts of the state. With a restart at 0.5 s the clip is
        // 0.1 s in and was started twice; without one it has played on to 0.6 s and was started
        // once.
        EXPECT_EQ(rig.recorder->Count("Flinch"), canTransitionToSelf ? 2 : 1);
        EXPECT_LT(rig.animator->GetCurrentStateInfo(0).normalizedTime,
                  canTransitionToSelf ? 0.2 : 1.0);
    }
}

TEST(AnimatorStateMachine, ExitTimeWaitsForTheStateToPlayThatFar) {
    auto controller = std::make_shared<AnimatorController>();
    auto& base = controller->AddLayer("Base");
    base.AddState("Intro", Clip("intro", 1.0f, true));
    base.AddState("Loop", Clip("loop", 1.0f, true));
    // On a looping clip an exit time above 1 counts whole passes: here the state is left half way
    // through its second, so the time played must not be wrapped back to 0 before it is compared.
    base.AddTransition("Intro", "Loop").exitTime = 1.5f;
    Rig rig(controller);
    rig.runtime.Advance(1.4f);
    EXPECT_TRUE(rig.animator->IsInState(0, "Intro"));
    rig.runtime.Advance(0.2f);
    EXPECT_TRUE(rig.animator->IsInState(0, "Loop"));
}

// One condition put to the test: set runs on the animator before its first frame, and taken says
// whether the transition should have been made 0.1 s later. A set that does nothing tests the
// condition against the parameter's default.
struct ConditionCase {
    const char* label;
    AnimatorController::Condition condition;
    std::function<void(Animator&)> set;
    bool taken;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConditionCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ConditionCase& c, std::ostream* out) {
    *out << c.label;
}

class AnimatorConditions : public testing::TestWithParam<ConditionCase> {};

TEST_P(AnimatorConditions, DecideWhetherTheTransitionIsTaken) {
    const ConditionCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    // The cases that set nothing rely on these defaults: false, 0 and 0.5.
    controller->AddBool("Strafe");
    controller->AddInt("SwordAttackValue", 0);
    controller->AddFloat("InputMagnitude", 0.5f);
    auto& base = controller->AddLayer("Base");
    base.AddState("From", Clip("a", 1.0f, true));
    base.AddState("To", Clip("b", 1.0f, true));
    base.AddTransition("From", "To").conditions.push_back(c.condition);
    Rig rig(controller);
    c.set(*rig.animator);
    rig.runtime.Advance(0.1f);
    EXPECT_EQ(rig.animator->IsInState(0, "To"), c.taken) << c.label;
}

using Mode = AnimatorController::ConditionMode;
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditions,
    testing::Values(
        ConditionCase{"bool set",
                      {"Strafe", Mode::If, 0},
                      [](Animator& a) { a.SetBool("Strafe", true); },
                      true},
        ConditionCase{"bool clear", {"Strafe", Mode::If, 0}, [](Animator&) {}, false},
        ConditionCase{"bool not set", {"Strafe", Mode::IfNot, 0}, [](Animator&) {}, true},
        ConditionCase{"int equals",
                      {"SwordAttackValue", Mode::Equals, 3},
                      [](Animator& a) { a.SetInteger("SwordAttackValue", 3); },
                      true},
        ConditionCase{"int differs",
                      {"SwordAttackValue", Mode::Equals, 3},
                      [](Animator& a) { a.SetInteger("SwordAttackValue", 4); },
                      false},
        ConditionCase{"int not equal",
                      {"SwordAttackValue", Mode::NotEqual, 0},
                      [](Animator& a) { a.SetInteger("SwordAttackValue", 1); },
                      true},
        ConditionCase{"int greater",
                      {"SwordAttackValue", Mode::Greater, 2},
                      [](Animator& a) { a.SetInteger("SwordAttackValue", 2); },
                      false},
        ConditionCase{
            "float greater", {"InputMagnitude", Mode::Greater, 0.4f}, [](Animator&) {}, true},
        ConditionCase{"float less", {"InputMagnitude", Mode::Less, 0.4f}, [](Animator&) {}, false},
        ConditionCase{"float less after set",
                      {"InputMagnitude", Mode::Less, 0.4f},
                      [](Animator& a) { a.SetFloat("InputMagnitude", 0.1f); },
                      true}));

TEST(AnimatorStateMachine, StateSpeedAndItsParameterScaleThePlay) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Speed", 1.0f);
    auto& base = controller->AddLayer("Base");
    base.AddState("Fade", Clip("fade", 1.0f, false, {{1.0f, "Done"}}), 2.0f).speedParameter =
        "Speed";
    Rig rig(controller, {"Done"});
    rig.animator->SetFloat("Speed", 1.5f);
    // Three times as fast: the one-second clip ends after a third of a second.
    rig.runtime.Advance(0.3f);
    EXPECT_EQ(rig.recorder->Count("Done"), 0);
    // At three times the pace 0.3 s plays 0.9 s of the clip and 0.35 s plays 1.05 s, so an event
    // placed right on the clip's end still has to fire.
    rig.runtime.Advance(0.05f);
    EXPECT_EQ(rig.recorder->Count("Done"), 1);
}

TEST(AnimatorStateMachine, BadTransitionsAreLeftOutWithAnErrorEach) {
    LogCapture log;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Broken";
    controller->AddFloat("Speed");
    controller->AddTrigger("Go");
    auto& base = controller->AddLayer("Base");
    base.AddState("A", Clip("a", 1.0f, true));
    base.AddState("B", Clip("b", 1.0f, true));
    // Four broken transitions in the order of the four messages below: an unknown target, an
    // unknown parameter, a float tested like a bool, and one with nothing to wait for.
    base.AddTransition("A", "Nowhere").If("Go");
    base.AddTransition("A", "B").If("Missing");
    base.AddTransition("A", "B").If("Speed");
    base.AddTransition("A", "B");
    base.AddTransition("A", "B").If("Go");
    Rig rig(controller);
    EXPECT_EQ(log.Count(LogLevel::Error, "Animator controller \"Broken\", layer \"Base\""), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names an unknown state"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown parameter \"Missing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tests \"Speed\" in a way its type does not allow"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "neither conditions nor an exit time"));
    // The sound transition still works.
    rig.animator->SetTrigger("Go");
    rig.runtime.Advance(0.1f);
    EXPECT_TRUE(rig.animator->IsInState(0, "B"));
}

TEST(AnimatorStateMachine, DefaultStateIsTheNamedOneOrTheFirst) {
    LogCapture log;
    auto controller = std::make_shared<AnimatorController>();
    auto& named = controller->AddLayer("Named");
    named.AddState("A", nullptr);
    named.AddState("B", nullptr);
    named.defaultState = "B";
    auto& wrong = controller->AddLayer("Wrong");
    wrong.AddState("A", nullptr);
    wrong.defaultState = "Z";
    // A layer without states: the name of its current state reads as empty, and advancing must
    // cope with it.
    controller->AddLayer("Empty");
    Rig rig(controller);
    EXPECT_TRUE(rig.animator->IsInState(0, "B"));
    EXPECT_TRUE(rig.animator->IsInState(1, "A"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the default state \"Z\" does not exist"));
    EXPECT_EQ(rig.animator->GetCurrentStateInfo(2).name, "");
    rig.runtime.Advance(0.5f);
}

// Animators of one controller share what they resolve of it; one that takes the controller
// after it was changed must see the change, and those that took it before keep what they took.
TEST(AnimatorStateMachine, AnimatorsTakeTheControllerAsItIsWhenTheyTakeIt) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Go");
    AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Idle", Clip("idle", 1.0f, true));
    base.AddState("Moving", Clip("moving", 1.0f, true));
    Runtime runtime;
    auto* before = runtime.CreateObject("Before")->AddComponent<Animator>(controller);
    auto* alike = runtime.CreateObject("Alike")->AddComponent<Animator>(controller);
    // Added between the takes: only the third animator's view of the graph has this transition.
    controller->layers[0].AddTransition("Idle", "Moving").If("Go");
    auto* after = runtime.CreateObject("After")->AddComponent<Animator>(controller);
    for (Animator* animator : {before, alike, after})
        animator->SetBool("Go", true);
    runtime.Step(0.1f);
    EXPECT_TRUE(before->IsInState(0, "Idle"));
    EXPECT_TRUE(alike->IsInState(0, "Idle"));
    EXPECT_TRUE(after->IsInState(0, "Moving"));
    // And animators of one graph still play their own states.
    alike->SetController(controller);
    // "Go" is set again after the controller is taken anew, so the result does not rest on
    // parameters surviving the change.
    alike->SetBool("Go", true);
    runtime.Step(0.1f);
    // Its own "Go" has been true all along, but the graph it took has no transition to test it.
    EXPECT_TRUE(before->IsInState(0, "Idle"));
    EXPECT_TRUE(alike->IsInState(0, "Moving"));
}

}  // namespace
}  // namespace Engine
