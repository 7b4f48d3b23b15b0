/*
 * Checks the inverse-kinematics pass of an Animator, in which handlers may turn bones and aim the
 * head. Humanoid builds a small skeleton whose state has no clip, so the handlers alone move the
 * bones. Each test adds a handler, steps the runtime to run a pass and reads the bones afterwards.
 * What a handler sets holds for that pass and has to be set again in the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace Engine {
namespace {

// A humanoid: Hips > Spine > Head, facing +Z at the origin.
struct Humanoid {
    // Stays the first member: the initializer of `body` already uses it, and it is destroyed last.
    Runtime runtime;
    SceneObject* body = runtime.CreateObject("Soldier");
    SceneObject* spine;
    SceneObject* head;
    Animator* animator;

    Humanoid() {
        SceneObject* hips = runtime.CreateObject("Hips", body);
        spine = runtime.CreateObject("Spine", hips);
        head = runtime.CreateObject("Head", spine);
        // Puts the head at the height of the look-at targets, so looking at them is a pure turn to
        // the side.
        head->transform.SetLocalPosition({0, 1.7f, 0});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base").AddState("Idle", nullptr);
        animator = body->AddComponent<Animator>(controller);
    }
};

// Is `direction` where the object's forward points, within a degree?
void ExpectFacing(const SceneObject& object, const Vector3& direction) {
    EXPECT_LT(Vector3::Angle(object.transform.Forward(), direction), 1.0f);
}

TEST(AnimatorIK, BoneTakesTheRotationOnlyWhileTheHandlerSetsIt) {
    Humanoid rig;
    bool aiming = true;
    // Forward and right in equal parts, a turn of 45 degrees about the vertical axis.
    const Quaternion aim = Quaternion::LookRotation({1, 0, 1});
    rig.animator->AddIKHandler(nullptr, [&](Animator& animator) {
        if (aiming) animator.SetBoneLocalRotation("Spine", aim);
    });
    rig.runtime.Step(1.0f / 60);
    EXPECT_LT(Quaternion::Angle(rig.spine->transform.LocalRotation(), aim), 0.1f);
    aiming = false;
    rig.runtime.Step(1.0f / 60);
    // One pass without the call is enough for the bone to return to its own rotation.
    EXPECT_LT(Quaternion::Angle(rig.spine->transform.LocalRotation(), Quaternion::Identity()),
              0.1f);
}

TEST(AnimatorIK, LookAtTurnsTheHeadByItsWeight) {
    Humanoid rig;
    // Captured by reference, so each later assignment takes effect in the next pass.
    float weight = 1;
    const Vector3 target{10, 1.7f, 0};  // to the right, at head height
    rig.animator->AddIKHandler(nullptr, [&](Animator& animator) {
        animator.SetLookAtWeight(weight);
        animator.SetLookAtPosition(target);
    });
    rig.runtime.Step(1.0f / 60);
    ExpectFacing(*rig.head, Vector3::Right());
    EXPECT_EQ(rig.animator->LookAtWeight(), 1.0f);
    EXPECT_EQ(rig.animator->LookAtPosition(), target);

    weight = 0.5f;
    rig.runtime.Step(1.0f / 60);
    // Half the weight gives half the turn: 45 of the 90 degrees to the target.
    ExpectFacing(*rig.head, Vector3{1, 0, 1}.Normalized());

    weight = 0;
    rig.runtime.Step(1.0f / 60);
    ExpectFacing(*rig.head, Vector3::Forward());
}

TEST(AnimatorIK, LookAtWeightFallsBackToZeroWhenNotSetInAPass) {
    Humanoid rig;
    bool set = true;
    rig.animator->AddIKHandler(nullptr, [&](Animator& animator) {
        // The second pass still sets the position, so the head can come back to forward only
        // through the weight.
        if (set) animator.SetLookAtWeight(1);
        animator.SetLookAtPosition({10, 1.7f, 0});
    });
    rig.runtime.Step(1.0f / 60);
    set = false;
    rig.runtime.Step(1.0f / 60);
    EXPECT_EQ(rig.animator->LookAtWeight(), 0.0f);
    ExpectFacing(*rig.head, Vector3::Forward());
}

TEST(AnimatorIK, CallsOutsideAPassAndMissingBonesAreLoggedAndIgnored) {
    LogCapture log;
    Humanoid rig;
    // No pass is running here, so the call has to leave the bone alone and log a warning.
    rig.animator->SetBoneLocalRotation("Spine", Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(rig.spine->transform.LocalRotation(), Quaternion::Identity());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "SetBoneLocalRotation on \"Soldier\" is only taken inside an "
                             "inverse-kinematics handler"));
    rig.animator->AddIKHandler(nullptr, [](Animator& animator) {
        animator.SetBoneLocalRotation("Tail", Quaternion::Euler(0, 90, 0));
        // Not a number must not reach the rotation; the weight reads 0 afterwards.
        animator.SetLookAtWeight(NAN);
    });
    // Runs the handler over several frames, while the missing bone is reported once.
    rig.runtime.Advance(0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Soldier\" has no bone \"Tail\""), 1);
    EXPECT_EQ(rig.animator->LookAtWeight(), 0.0f);
}

TEST(AnimatorIK, HandlerDiesWithItsOwnerAndCanBeRemoved) {
    Humanoid rig;
    int ownedCalls = 0, freeCalls = 0;
    SceneObject* aimer = rig.runtime.CreateObject("Aimer");
    auto* owner = aimer->AddComponent<Testing::EventRecorder>(std::vector<std::string>{});
    rig.animator->AddIKHandler(owner, [&](Animator&) { ++ownedCalls; });
    CallbackId id = rig.animator->AddIKHandler(nullptr, [&](Animator&) { ++freeCalls; });
    // Both handlers run once here. One then goes with its owner and the other by its id, so both
    // counts stay at 1.
    rig.runtime.Step(1.0f / 60);
    rig.runtime.DestroyNow(aimer);
    EXPECT_TRUE(rig.animator->RemoveIKHandler(id));
    rig.runtime.Advance(0.2f);
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(freeCalls, 1);
}

}  // namespace
}  // namespace Engine
