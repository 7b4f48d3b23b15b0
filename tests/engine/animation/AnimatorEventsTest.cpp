/*
 * Checks when an Animator hands clip events to the handlers bound to it: how the layer's weight,
 * the owner of a binding and unbinding decide who is called. Most tests use a Rig, whose recorder
 * binds itself to "HitEvent" and "Step" and counts the calls. They set a trigger, advance the
 * runtime past the time of an event and compare the counts. The later tests change the animator
 * from inside a handler, while its events are still being delivered.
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

// A combatant: locomotion on the base layer, and a melee layer whose punch calls "HitEvent".
std::shared_ptr<AnimatorController> CombatantController(float meleeWeight) {
    // Layers are numbered in the order they are added, so Base is 0 and Melee is 1, as the tests
    // assume.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("AirPunch");
    auto& base = controller->AddLayer("Base");
    base.AddState("Walk", Clip("walk", 1.0f, true, {{0.5f, "Step"}}));
    auto& melee = controller->AddLayer("Melee", meleeWeight);
    // A state without a clip, in which the layer waits for the trigger.
    melee.AddState("Ready", nullptr);
    melee.AddState("Punch", Clip("punch", 0.6f, false, {{0.3f, "HitEvent"}}));
    melee.AddTransition("Ready", "Punch").If("AirPunch");
    // The exit time counts in clip lengths, so 1.0 leaves Punch after 0.6 seconds without any
    // condition.
    melee.AddTransition("Punch", "Ready").exitTime = 1.0f;
    return controller;
}

// The base class adds the animator before the recorder, which looks for it on waking to bind its
// events.
struct Rig : Testing::AnimatorRig {
    explicit Rig(std::shared_ptr<const AnimatorController> controller)
        : AnimatorRig(std::move(controller), "Combatant", {"HitEvent", "Step"}) {}
};

TEST(AnimatorLayers, LayerAtWeightZeroPlaysButDeliversNothingUntilRaised) {
    Rig rig(CombatantController(0));
    const int melee = rig.animator->GetLayerIndex("Melee");
    ASSERT_EQ(melee, 1);
    EXPECT_EQ(rig.animator->GetLayerWeight(melee), 0.0f);
    rig.animator->SetTrigger("AirPunch");
    // Passes the impact at 0.3 at weight 0. The layer still plays, so another 0.5 seconds takes it
    // beyond the end at 0.6 and back to Ready.
    rig.runtime.Advance(0.5f);
    EXPECT_TRUE(rig.animator->IsInState(melee, "Punch"));
    rig.runtime.Advance(0.5f);
    EXPECT_TRUE(rig.animator->IsInState(melee, "Ready"));
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 0);
    EXPECT_EQ(rig.recorder->Count("Step"), 1);

    rig.animator->SetLayerWeight(melee, 1.0f);
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(0.5f);
    // One and not two: the impact missed at weight 0 is not made up for when the weight rises.
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 1);
}

TEST(AnimatorLayers, WeightIsClampedAndBadLayersAreRefused) {
    LogCapture log;
    Rig rig(CombatantController(0));
    rig.animator->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(rig.animator->GetLayerWeight(1), 1.0f);
    rig.animator->SetLayerWeight(1, -1.0f);
    EXPECT_EQ(rig.animator->GetLayerWeight(1), 0.0f);
    rig.animator->SetLayerWeight(5, 1.0f);
    EXPECT_EQ(rig.animator->GetLayerWeight(-1), 0.0f);
    // One warning is for setting layer 5, the other for reading layer -1, which answers 0.
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no layer"), 2);
    EXPECT_EQ(rig.animator->GetLayerIndex("Nope"), -1);
}

TEST(AnimatorEvents, WeightRaisedMidPunchDeliversTheImpact) {
    Rig rig(CombatantController(0));
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(0.1f);
    rig.animator->SetLayerWeight(1, 1.0f);
    // The punch is now at 0.6 and passed 0.3 after the weight rose. What counts is the weight at
    // the event, not at the start of the punch.
    rig.runtime.Advance(0.5f);
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 1);
}

TEST(AnimatorEvents, BindingDiesWithItsOwner) {
    Rig rig(CombatantController(1));
    int calls = 0;
    SceneObject* other = rig.runtime.CreateObject("Listener");
    // A recorder without names binds nothing and serves here as a component that can own a
    // binding.
    auto* listener = other->AddComponent<EventRecorder>(std::vector<std::string>{});
    rig.animator->BindEvent("HitEvent", listener, [&] { ++calls; });
    rig.runtime.DestroyNow(other);
    rig.animator->SetTrigger("AirPunch");
    rig.runtime.Advance(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rig.recorder->Count("HitEvent"), 1);
}

TEST(AnimatorEvents, UnboundHandlerStopsBeingCalled) {
    Rig rig(CombatantController(1));
    int calls = 0;
    CallbackId id = rig.animator->BindEvent("Step", nullptr, [&] { ++calls; });
    rig.runtime.Advance(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rig.animator->UnbindEvent("Step", id));
    EXPECT_FALSE(rig.animator->UnbindEvent("Step", id));
    // Takes the walk from 0.6 to 1.6, past the next "Step" at 1.5, which would have called a
    // handler still bound.
    rig.runtime.Advance(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST(AnimatorEvents, EventWithoutHandlerIsLoggedOnce) {
    LogCapture log;
    Runtime runtime;
    auto* animator = runtime.CreateObject("Boss")->AddComponent<Animator>(CombatantController(1));
    // "Step" passes at 0.5, 1.5 and 2.5, yet the warning must come once.
    runtime.Advance(3.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Animation event \"Step\" of clip \"walk\" on \"Boss\" has no handler"),
              1);
    EXPECT_TRUE(animator->IsInState(0, "Walk"));
}

TEST(AnimatorEvents, ClipEndedIsRaisedAtEveryEndOfAClip) {
    Rig rig(CombatantController(1));
    std::vector<std::string> ends;
    // The handler gets a view, so the name is copied into a string that can be kept after the
    // call.
    rig.animator->ClipEnded.Add([&](std::string_view clip) { ends.emplace_back(clip); });
    rig.animator->SetTrigger("AirPunch");
    // The punch ends at 0.6 and the walk at 1.0 and 2.0. Ready has no clip and adds nothing.
    rig.runtime.Advance(2.1f);
    EXPECT_EQ(ends, (std::vector<std::string>{"punch", "walk", "walk"}));
}

TEST(AnimatorEvents, HandlerThatDisablesTheAnimatorEndsTheFramesPlay) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base").AddState(
        "Burst", Clip("burst", 1.0f, false, {{0.1f, "First"}, {0.1f, "Second"}}));
    controller->AddLayer("Other").AddState("Loop", Clip("loop", 0.1f, true, {{0.0f, "Other"}}));
    Runtime runtime;
    auto* animator = runtime.CreateObject("o")->AddComponent<Animator>(controller);
    // Without this, enabling would restart the layers from their defaults rather than go on from
    // where the frame broke off.
    animator->keepStateOnDisable = true;
    std::vector<std::string> seen;
    animator->BindEvent("First", nullptr, [&] {
        seen.push_back("First");
        animator->SetEnabled(false);
    });
    animator->BindEvent("Second", nullptr, [&] { seen.push_back("Second"); });
    animator->BindEvent("Other", nullptr, [&] { seen.push_back("Other"); });
    // "Other" lies at 0 on the second layer, so its absence after this step shows that the layer
    // did not play at all in that frame.
    runtime.Step(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"First"}));
    animator->SetEnabled(true);
    runtime.Step(0.01f);
    // The second event of that moment is gone with the frame; the other layer carries on.
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Other"}));
}

TEST(AnimatorEvents, HandlerThatReplacesTheControllerEndsTheOldClipsPlay) {
    auto first = std::make_shared<AnimatorController>();
    first->AddLayer("Base").AddState(
        "Walk", Clip("walk", 1.0f, true, {{0.5f, "Step"}, {0.5f, "AfterStep"}}));
    auto second = CombatantController(1);
    Rig rig(first);
    int steps = 0, afterSteps = 0;
    rig.animator->BindEvent("Step", nullptr, [&] {
        ++steps;
        rig.animator->SetController(second);
    });
    rig.animator->BindEvent("AfterStep", nullptr, [&] { ++afterSteps; });
    rig.runtime.Advance(0.6f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(afterSteps, 0);
    EXPECT_EQ(rig.animator->Controller(), second);
    EXPECT_EQ(rig.animator->LayerCount(), 2);
    // The new walk has played about 0.1 seconds. Had it taken over the old play head, this would
    // be near 0.6.
    EXPECT_LT(rig.animator->GetCurrentStateInfo(0).normalizedTime, 0.2);
}

TEST(AnimatorEvents, HandlerMayBindAndUnbindDuringTheEvent) {
    Rig rig(CombatantController(1));
    int later = 0;
    // Declared ahead of the bind because the handler captures it by reference and reads it when
    // the event comes, after the id was assigned.
    CallbackId self = 0;
    self = rig.animator->BindEvent("Step", nullptr, [&] {
        // The handler goes on using its captures after unbinding itself, so the callable has to
        // live until it returns.
        rig.animator->UnbindEvent("Step", self);
        rig.animator->BindEvent("Step", nullptr, [&] { ++later; });
        rig.animator->BindEvent("Fresh", nullptr, [] {});
    });
    rig.runtime.Advance(0.6f);
    // A handler bound during an event is not called for that same event, but first for the one at
    // 1.5.
    EXPECT_EQ(later, 0);
    rig.runtime.Advance(1.0f);
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace Engine
