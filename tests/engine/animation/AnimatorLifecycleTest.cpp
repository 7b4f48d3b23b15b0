/*
 * Follows an Animator through being disabled, enabled, cloned and destroyed, and checks its place
 * in the frame and its use of unscaled time. WalkController supplies two looping clips with the
 * same event, so a state can be told by name while one recorder counts both. The tests advance the
 * runtime to a known point of a clip, change the animator or its object, and read the state, the
 * parameters and the event counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationService.h"
#include "engine/log/Log.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace Engine {
namespace {

using Testing::Clip;
using Testing::EventRecorder;

// "Run" names both a parameter and a state; the transition goes to the state when the parameter is
// true.
std::shared_ptr<AnimatorController> WalkController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Run");
    auto& base = controller->AddLayer("Base");
    base.AddState("Walk", Clip("walk", 1.0f, true, {{0.5f, "Step"}}));
    base.AddState("Run", Clip("run", 1.0f, true, {{0.5f, "Step"}}));
    base.AddTransition("Walk", "Run").If("Run");
    return controller;
}

TEST(AnimatorLifecycle, DisabledAnimatorHoldsAndRestartsFromItsDefaultsWhenEnabled) {
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("Boss");
    auto* animator = object->AddComponent<Animator>(WalkController());
    auto* recorder = object->AddComponent<EventRecorder>(std::vector<std::string>{"Step"});
    animator->SetBool("Run", true);
    runtime.Advance(0.3f);
    ASSERT_TRUE(animator->IsInState(0, "Run"));

    animator->SetEnabled(false);
    // Long enough to pass "Step" at 0.5 if the clip still played.
    runtime.Advance(1.0f);
    EXPECT_EQ(recorder->Count("Step"), 0);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.3, 0.02);

    animator->SetEnabled(true);
    // Read before any further step: enabling itself puts the state, the parameter and the time
    // back.
    EXPECT_TRUE(animator->IsInState(0, "Walk"));
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.0);
    // Counts from 0 again, so 0.55 seconds just passes the event.
    runtime.Advance(0.55f);
    EXPECT_EQ(recorder->Count("Step"), 1);
}

TEST(AnimatorLifecycle, KeepStateOnDisableCarriesOnWhereItStopped) {
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("o");
    auto* animator = object->AddComponent<Animator>(WalkController());
    animator->keepStateOnDisable = true;
    animator->SetBool("Run", true);
    runtime.Advance(0.3f);
    // Switches off the whole object instead of the component, and the setting must hold for that
    // too.
    object->SetActive(false);
    runtime.Advance(1.0f);
    object->SetActive(true);
    EXPECT_TRUE(animator->IsInState(0, "Run"));
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.3, 0.02);
}

TEST(AnimatorLifecycle, CloneCopiesControllerAndStateButNotTheOriginalsBindings) {
    Runtime runtime;
    SceneObject* original = runtime.CreateObject("Enemy");
    auto* animator = original->AddComponent<Animator>(WalkController());
    // The recorder binds itself on waking, which is how the copy comes to listen to the copied
    // animator.
    auto* recorder = original->AddComponent<EventRecorder>(std::vector<std::string>{"Step"});
    int directCalls = 0;
    animator->BindEvent("Step", nullptr, [&] { ++directCalls; });
    animator->SetBool("Run", true);
    runtime.Advance(0.2f);

    SceneObject* copy = runtime.Instantiate(*original);
    auto* copiedAnimator = copy->GetComponent<Animator>();
    auto* copiedRecorder = copy->GetComponent<EventRecorder>();
    ASSERT_NE(copiedAnimator, nullptr);
    EXPECT_EQ(copiedAnimator->Controller(), animator->Controller());
    EXPECT_TRUE(copiedAnimator->IsInState(0, "Run"));
    EXPECT_TRUE(copiedAnimator->GetBool("Run"));

    // Takes the original from 0.2 to 0.6. The copy passes 0.5 only if it took over the play head
    // as well, since from 0 it would reach just 0.4.
    runtime.Advance(0.4f);
    // Each recorder hears its own animator; the handler bound to the original is not copied.
    EXPECT_EQ(recorder->Count("Step"), 1);
    EXPECT_EQ(copiedRecorder->Count("Step"), 1);
    // Would be 2 if the copy had kept this handler.
    EXPECT_EQ(directCalls, 1);
}

TEST(AnimatorLifecycle, DestroyedAnimatorIsNoLongerStepped) {
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("o");
    object->AddComponent<Animator>(WalkController());
    runtime.Advance(0.1f);
    auto* service = runtime.FindService<AnimationService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Count(), 1u);
    runtime.Destroy(object);
    // The count is read after this advance, since Destroy, unlike DestroyNow, is not expected to
    // have taken effect at once.
    runtime.Advance(0.1f);
    EXPECT_EQ(service->Count(), 0u);
}

TEST(AnimatorLifecycle, AnimatorsRunAfterUpdateAndRoutinesAndBeforeLateUpdate) {
    // Writes to a journal shared with the handlers below, so that one list shows the order of the
    // whole frame.
    struct Probe : Component {
        std::vector<std::string>* journal;
        explicit Probe(std::vector<std::string>* j) : journal(j) {}
        void Update() override { journal->push_back("update"); }
        void LateUpdate() override { journal->push_back("late"); }
    };
    auto controller = std::make_shared<AnimatorController>();
    // An event at 0 fires on the first step, so a single frame is enough to see every entry.
    controller->AddLayer("Base").AddState("S", Clip("s", 1.0f, false, {{0.0f, "Begin"}}));
    Runtime runtime;
    std::vector<std::string> journal;
    SceneObject* object = runtime.CreateObject("o");
    object->AddComponent<Probe>(&journal);
    auto* animator = object->AddComponent<Animator>(controller);
    animator->BindEvent("Begin", nullptr, [&] { journal.push_back("event"); });
    animator->AddIKHandler(nullptr, [&](Animator&) { journal.push_back("ik"); });
    object->GetComponent<Probe>()->CallLater(0, [&] { journal.push_back("call"); });
    runtime.Step(1.0f / 60);
    // The delayed call comes before the clip event, so what it sets on an animator can count in
    // the same frame. The handler for the bones follows the events.
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "call", "event", "ik", "late"}));
}

// The fader of the scene changes: "FadeOut" covers the screen and calls OnFadeCompleted at the
// end of its clip, "FadeIn" clears it; "Speed" sets the pace. It must run while the game is
// paused at a time scale of 0.01.
TEST(AnimatorLifecycle, UnscaledFaderCompletesItsFadeOutWhileTheGameIsPaused) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Fader";
    controller->AddTrigger("FadeOut");
    controller->AddTrigger("FadeIn");
    controller->AddFloat("Speed", 1.0f);
    auto& base = controller->AddLayer("Base");
    base.AddState("Clear", nullptr);
    base.AddState("Covering", Clip("FadeOut", 1.0f, false, {{1.0f, "OnFadeCompleted"}}))
        .speedParameter = "Speed";
    // Has no clip and no exit time, so the screen stays covered until "FadeIn" is set.
    base.AddState("Covered", nullptr);
    base.AddState("Clearing", Clip("FadeIn", 1.0f)).speedParameter = "Speed";
    base.AddTransition("Clear", "Covering").If("FadeOut");
    // The event lies at the very end of the clip and fires before that end, so this exit does not
    // swallow it.
    base.AddTransition("Covering", "Covered").exitTime = 1.0f;
    base.AddTransition("Covered", "Clearing").If("FadeIn");
    base.AddTransition("Clearing", "Clear").exitTime = 1.0f;

    Runtime runtime;
    SceneObject* fader = runtime.CreateObject("Fader (Portrait)");
    auto* animator = fader->AddComponent<Animator>(controller);
    // At a scale of 0.01 the 0.7 seconds below would be 0.007 seconds of game time, and the fade
    // would hardly start.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->SetFloat("Speed", 1.5f);
    int completed = 0;
    animator->BindEvent("OnFadeCompleted", nullptr, [&] {
        ++completed;
        // Set while the state is still Covering, so the trigger has to wait until Covered can use
        // it.
        animator->SetTrigger("FadeIn");
    });
    runtime.GetTime().timeScale = 0.01f;

    animator->SetTrigger("FadeOut");
    // 0.6 seconds at speed 1.5 is 0.9 of the clip, short of the event. The next 0.1 brings it to
    // 1.05 and past it.
    runtime.Advance(0.6f);  // 1 / 1.5 s of real time covers the screen
    EXPECT_EQ(completed, 0);
    runtime.Advance(0.1f);
    EXPECT_EQ(completed, 1);
    // Clearing takes 1 / 1.5 seconds as well, so one second is enough to get back to Clear.
    runtime.Advance(1.0f);
    EXPECT_TRUE(animator->IsInState(0, "Clear"));
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Engine
