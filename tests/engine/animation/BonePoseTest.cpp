/*
 * Checks what an animator writes to the transforms of its bones: sampled curves, rest poses,
 * cross-fades, masked layers, turns made by IK handlers, and bones that disappear. Clips are built
 * in code by Posed and Curves, often with single keys so that a pose does not depend on the time;
 * a Figure gives them a small skeleton whose bones they find by name. A test adds the controller
 * with Animate, steps Frames and reads the local rotations and positions back. Sampled and blended
 * rotations are compared by the angle between them with a small tolerance, rest poses by exact
 * equality.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/log/Log.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace Engine {
namespace {

using Testing::Clip;

// A clip that has curves but no events. By default it is one second long and does not loop, so a
// state left on it holds the last key.
std::shared_ptr<const AnimationClip> Posed(std::string name, std::vector<BoneCurves> curves,
                                           float length = 1, bool loop = false) {
    return std::make_shared<const AnimationClip>(std::move(name), length, loop,
                                                 std::vector<AnimationEvent>{}, std::move(curves));
}

// Curves for one bone. An empty position or rotation curve means the clip does not animate that
// part, which is not the same as a curve that holds zero.
BoneCurves Curves(std::string bone, Vector3Curve position, RotationCurve rotation = {}) {
    BoneCurves curves;
    curves.bone = std::move(bone);
    curves.position = std::move(position);
    curves.rotation = std::move(rotation);
    return curves;
}

// A rotation curve that holds one turn.
RotationCurve Hold(const Quaternion& turn) {
    // One key is enough, as sampling holds the nearest key at times outside the curve.
    return {{0, turn}};
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b);
}

TEST(AnimationCurve, SamplesAtAndBetweenKeysAndHoldsOutside) {
    // The second stretch changes direction: at 1.25 s the sample lies a quarter of the way from
    // (2, 0, 0) to (2, 4, 0), which is (2, 1, 0).
    const Vector3Curve path = {{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {2, 4, 0}}};
    struct Case {
        float time;
        Vector3 expected;
    };
    for (const Case& c :
         {Case{0, {0, 0, 0}}, Case{0.5f, {1, 0, 0}}, Case{1, {2, 0, 0}}, Case{1.25f, {2, 1, 0}},
          Case{2, {2, 4, 0}}, Case{-1, {0, 0, 0}}, Case{5, {2, 4, 0}}}) {
        SCOPED_TRACE(c.time);
        EXPECT_LT(Vector3::Distance(Sample(path, c.time), c.expected), 1e-5f);
    }
    const RotationCurve turn = {{0, Quaternion::Identity()}, {1, Quaternion::Euler(0, 90, 0)}};
    EXPECT_LT(AngleBetween(Sample(turn, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
    EXPECT_LT(AngleBetween(Sample(turn, 0.25f), Quaternion::Euler(0, 22.5f, 0)), 0.01f);
    EXPECT_LT(AngleBetween(Sample(turn, 1), Quaternion::Euler(0, 90, 0)), 0.01f);
    // No keys give zero, and a single key counts at every time, also before its own.
    EXPECT_EQ(Sample(Vector3Curve{}, 1), Vector3::Zero());
    EXPECT_EQ(Sample(Vector3Curve{{0.5f, {3, 3, 3}}}, 0), Vector3(3, 3, 3));
}

TEST(AnimationCurve, ClipsRepairBadKeysAndDropCurvesWithoutABone) {
    LogCapture capture;
    // The clip is one second long and its keys come out of order: the NaN key goes, -2 moves to 0
    // and 7 to 1, which leaves 0, 0.5 and 1 in ascending order.
    auto clip = Posed(
        "Wave",
        {Curves("Arm", {{0.5f, {1, 0, 0}}, {NAN, {9, 9, 9}}, {-2, {0, 0, 0}}, {7, {3, 0, 0}}}),
         Curves("", {{0, {1, 1, 1}}})});
    ASSERT_EQ(clip->Curves().size(), 1u);
    const Vector3Curve& keys = clip->Curves()[0].position;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].time, 0.0f);
    EXPECT_EQ(keys[1].time, 0.5f);
    EXPECT_EQ(keys[2].time, 1.0f);
    // Only the key's time is moved into the clip; its value stays.
    EXPECT_EQ(keys[2].value, Vector3(3, 0, 0));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not numbers"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "outside the clip"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "without a bone"));
}

// A figure: Root > Hips > (Spine > ArmL, LegL), with an animator on the root.
struct Figure {
    // Has to be declared before root: members are initialised in this order, and the constructor
    // makes root with it.
    Runtime rt;
    SceneObject* root;
    SceneObject* spine;
    SceneObject* arm;
    SceneObject* leg;
    Animator* animator = nullptr;

    Figure() : root(rt.CreateObject("Root")) {
        SceneObject* hips = rt.CreateObject("Hips", root);
        spine = rt.CreateObject("Spine", hips);
        arm = rt.CreateObject("ArmL", spine);
        leg = rt.CreateObject("LegL", hips);
        // A rest position other than zero, so a bone put back to rest can be told from one set to
        // zero.
        arm->transform.SetLocalPosition({0.3f, 0.4f, 0});
    }
    // The controller must be complete by now, as the animator takes it in the state it has at this
    // call. Until then the animator pointer is null.
    void Animate(std::shared_ptr<AnimatorController> controller) {
        animator = root->AddComponent<Animator>(std::move(controller));
    }
    // One looping state that holds the arm at `turn`.
    void AnimateArmHeldAt(const Quaternion& turn) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base").AddState(
            "Idle", Posed("Idle", {Curves("ArmL", {}, Hold(turn))}, 1, true));
        Animate(controller);
    }
    // The default step is 1/40 s, so 5 frames make 0.125 s and 20 make 0.5 s, which the tests'
    // fades and clips are cut to.
    void Frames(int count, float dt = 0.025f) {
        for (int i = 0; i < count; ++i)
            rt.Step(dt);
    }
};

TEST(BonePoses, ACurvePosesItsBoneAndLeavesWhatItDoesNotAnimate) {
    Figure figure;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base").AddState(
        "Raise",
        Posed("Raise", {Curves("ArmL", {},
                               {{0, Quaternion::Identity()}, {1, Quaternion::Euler(-90, 0, 0)}})}));
    figure.Animate(controller);
    figure.Frames(20);  // 0.5 s
    // Half of the clip's second is half of its turn of -90 degrees.
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), Quaternion::Euler(-45, 0, 0)),
              0.05f);
    EXPECT_EQ(figure.arm->transform.LocalPosition(), Vector3(0.3f, 0.4f, 0)) << "no position curve";
    EXPECT_EQ(figure.leg->transform.LocalRotation(), Quaternion::Identity());
    figure.Frames(40);  // past the end: the last key holds
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), Quaternion::Euler(-90, 0, 0)),
              0.05f);
}

TEST(BonePoses, ACrossFadeBlendsBothPosesHalfwayAtHalfItsDuration) {
    Figure figure;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Go");
    AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState(
        "Low",
        Posed("Low", {Curves("ArmL", {{0, {0, 0, 0}}}, Hold(Quaternion::Identity()))}, 1, true));
    base.AddState(
        "High", Posed("High", {Curves("ArmL", {{0, {0, 2, 0}}}, Hold(Quaternion::Euler(0, 90, 0)))},
                      1, true));
    // 0.25 s is ten frames, so the fade has an exact middle after the fifth.
    base.AddTransition("Low", "High").If("Go").duration = 0.25f;
    figure.Animate(controller);
    figure.Frames(4);
    // The curve's zero replaces the arm's own (0.3, 0.4, 0): a curve that holds zero still poses.
    EXPECT_EQ(figure.arm->transform.LocalPosition(), Vector3::Zero());

    figure.animator->SetTrigger("Go");
    figure.Frames(5);  // 0.125 s into the fade
    EXPECT_TRUE(figure.animator->IsInState(0, "High")) << "the state changes at once";
    EXPECT_LT(Vector3::Distance(figure.arm->transform.LocalPosition(), {0, 1, 0}), 1e-4f);
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), Quaternion::Euler(0, 45, 0)),
              0.05f);

    figure.Frames(5);  // the fade is over
    EXPECT_LT(Vector3::Distance(figure.arm->transform.LocalPosition(), {0, 2, 0}), 1e-4f);
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), Quaternion::Euler(0, 90, 0)),
              0.05f);
}

// Turns of 170 and -170 degrees about the same axis lie 20 degrees apart across 180, though
// both are on the near side of the rest pose: the fade between them must go that short way.
// Both ways of blending a fade are covered: clips that animate the same bones, and clips
// where one animates a bone the other leaves to the rest pose.
TEST(BonePoses, ACrossFadeTakesTheShortWayBetweenItsTwoTurns) {
    for (bool sameBones : {true, false}) {
        SCOPED_TRACE(sameBones);
        Figure figure;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Go");
        std::vector<BoneCurves> from = {Curves("ArmL", {}, Hold(Quaternion::Euler(0, 170, 0)))};
        // A bone the other clip lacks makes the two clips' sets of bones differ, which covers the
        // second way of blending.
        if (!sameBones) from.push_back(Curves("LegL", {}, Hold(Quaternion::Euler(40, 0, 0))));
        AnimatorController::Layer& base = controller->AddLayer("Base");
        base.AddState("From", Posed("From", std::move(from), 1, true));
        base.AddState(
            "To", Posed("To", {Curves("ArmL", {}, Hold(Quaternion::Euler(0, -170, 0)))}, 1, true));
        base.AddTransition("From", "To").If("Go").duration = 0.25f;
        figure.Animate(controller);
        figure.Frames(2);
        figure.animator->SetTrigger("Go");
        figure.Frames(5);  // half way
        const Quaternion arm = figure.arm->transform.LocalRotation();
        // The short way runs from 170 through 180 to -170, 20 degrees in all; the long way would
        // pass through 0 and be there at half time.
        EXPECT_LT(AngleBetween(arm, Quaternion::Euler(0, 180, 0)), 0.5f);
        // Mixing two different unit quaternions component by component gives one shorter than 1,
        // so a blend has to be brought back to unit length before a bone takes it.
        EXPECT_NEAR(Quaternion::Dot(arm, arm), 1.0f, 1e-5f) << "bones take unit rotations";
        if (!sameBones) {
            EXPECT_LT(
                AngleBetween(figure.leg->transform.LocalRotation(), Quaternion::Euler(20, 0, 0)),
                0.05f)
                << "half way back to its rest pose";
        }
    }
}

// A state whose clip leaves a bone that other clips of the controller move puts that bone
// back to the pose it had before the animator first moved it, whatever the animators posed
// before it in the frame left behind.
TEST(BonePoses, ABoneTheStateDoesNotAnimateTakesItsRestPose) {
    Figure figure;
    // Another rig, posed first each frame, whose clip moves bones of the same names.
    SceneObject* otherRoot = figure.rt.CreateObject("Other");
    SceneObject* otherHips = figure.rt.CreateObject("Hips", otherRoot);
    figure.rt.CreateObject("LegL", otherHips);
    figure.rt.CreateObject("ArmL", figure.rt.CreateObject("Spine", otherHips));
    auto other = std::make_shared<AnimatorController>();
    other->AddLayer("Base").AddState(
        "Kick", Posed("Kick",
                      {Curves("LegL", {{0, {5, 5, 5}}}, Hold(Quaternion::Euler(-70, 0, 0))),
                       Curves("ArmL", {{0, {6, 6, 6}}}, Hold(Quaternion::Euler(0, 0, 50)))},
                      1, true));
    // Added first, so it is posed first; its positions of 5 and 6 would show up in the figure if
    // its pose leaked.
    otherRoot->AddComponent<Animator>(other);

    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Go");
    AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Both",
                  Posed("Both",
                        {Curves("ArmL", {{0, {1, 0, 0}}}, Hold(Quaternion::Euler(0, 30, 0))),
                         Curves("LegL", {}, Hold(Quaternion::Euler(20, 0, 0)))},
                        1, true));
    base.AddState(
        "ArmOnly",
        Posed("ArmOnly", {Curves("ArmL", {}, Hold(Quaternion::Euler(0, 60, 0)))}, 1, true));
    // No duration is set, so two frames later nothing of the old pose may be left.
    base.AddTransition("Both", "ArmOnly").If("Go");
    figure.Animate(controller);
    figure.Frames(2);
    EXPECT_LT(AngleBetween(figure.leg->transform.LocalRotation(), Quaternion::Euler(20, 0, 0)),
              0.01f);
    EXPECT_EQ(figure.arm->transform.LocalPosition(), Vector3(1, 0, 0));

    figure.animator->SetTrigger("Go");
    figure.Frames(2);
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), Quaternion::Euler(0, 60, 0)),
              0.01f);
    // The leg has no curve in the new clip at all; the arm has a rotation but no position, so the
    // rest pose has to be applied to each part of a bone on its own.
    EXPECT_EQ(figure.leg->transform.LocalRotation(), Quaternion::Identity());
    EXPECT_EQ(figure.arm->transform.LocalPosition(), Vector3(0.3f, 0.4f, 0))
        << "the arm's position is back at rest too";
}

TEST(BonePoses, AMaskedUpperBodyLayerLeavesTheLegsAlone) {
    // On the bones the mask lets in, full weight replaces the layer below and half weight blends
    // with it.
    for (float weight : {1.0f, 0.5f}) {
        SCOPED_TRACE(weight);
        Figure figure;
        const Quaternion runLeg = Quaternion::Euler(30, 0, 0);
        const Quaternion runArm = Quaternion::Euler(10, 0, 0);
        const Quaternion punchArm = Quaternion::Euler(0, 0, 80);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Legs").AddState(
            "Run",
            Posed("Run", {Curves("LegL", {}, Hold(runLeg)), Curves("ArmL", {}, Hold(runArm))}, 1,
                  true));
        AnimatorController::Layer& upper = controller->AddLayer("UpperBody", weight);
        // A mask takes in the named bone and what hangs below it: ArmL is under Spine and is
        // posed, LegL hangs from Hips and is not.
        upper.mask = {"Spine"};
        // The attack clip moves the legs too; the mask keeps them out.
        upper.AddState("Punch",
                       Posed("Punch", {Curves("ArmL", {}, Hold(punchArm)),
                                       Curves("LegL", {}, Hold(Quaternion::Euler(-60, 0, 0))),
                                       Curves("Spine", {}, Hold(Quaternion::Euler(0, 20, 0)))}));
        figure.Animate(controller);
        figure.Frames(3);
        EXPECT_LT(AngleBetween(figure.leg->transform.LocalRotation(), runLeg), 0.01f);
        const Quaternion arm = figure.arm->transform.LocalRotation();
        if (weight == 1) {
            EXPECT_LT(AngleBetween(arm, punchArm), 0.01f);
            EXPECT_LT(
                AngleBetween(figure.spine->transform.LocalRotation(), Quaternion::Euler(0, 20, 0)),
                0.01f);
        } else {
            // Half way between the run's arm and the punch's.
            EXPECT_NEAR(AngleBetween(arm, runArm), AngleBetween(arm, punchArm), 0.05f);
            // Equal distances alone would also hold for a turn off to the side; twice the distance
            // matching the whole angle puts the arm on the direct way between the two.
            EXPECT_NEAR(AngleBetween(arm, runArm) * 2, AngleBetween(runArm, punchArm), 0.5f);
        }
    }
}

TEST(BonePoses, IKTurnsTheSampledPoseAndTheNextFrameSamplesAfresh) {
    Figure figure;
    const Quaternion sampled = Quaternion::Euler(0, 30, 0);
    figure.AnimateArmHeldAt(sampled);
    // The handler reads this flag at each call, so it can be silenced without being removed.
    bool aim = true;
    figure.animator->AddIKHandler(nullptr, [&](Animator& animator) {
        if (aim) animator.SetBoneLocalRotation("ArmL", Quaternion::Euler(90, 0, 0));
    });
    figure.Frames(2);
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), Quaternion::Euler(90, 0, 0)),
              0.01f);
    aim = false;
    // One frame without the handler's turn is enough to bring back the sampled pose, since the
    // turn is not carried into the next sampling.
    figure.Frames(1);
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), sampled), 0.01f);
}

TEST(BonePoses, HeldBonesAreLeftAloneUntilThePoseIsAppliedAgain) {
    Figure figure;
    const Quaternion sampled = Quaternion::Euler(0, 30, 0);
    figure.AnimateArmHeldAt(sampled);
    figure.Frames(1);
    figure.animator->SetDrivesBones(false);
    // Written by hand while the animator is held; three more frames must not overwrite it.
    figure.arm->transform.SetLocalRotation(Quaternion::Euler(5, 5, 5));
    figure.Frames(3);
    EXPECT_EQ(figure.arm->transform.LocalRotation(), Quaternion::Euler(5, 5, 5).Normalized());
    figure.animator->SetDrivesBones(true);
    // No frame is stepped in between: ApplyPose itself has to write the pose back to the bones.
    figure.animator->ApplyPose();
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), sampled), 0.01f);
}

// Animators of one controller share what follows from its clips, but each finds its own bones
// and its own masks in its own hierarchy.
TEST(BonePoses, AnimatorsOfOneControllerPoseTheirOwnRigs) {
    Figure figure;
    // A second rig in the same runtime: its arm hangs from the hips, outside the spine's mask,
    // and it has no leg.
    SceneObject* otherRoot = figure.rt.CreateObject("Other");
    SceneObject* otherHips = figure.rt.CreateObject("Hips", otherRoot);
    figure.rt.CreateObject("Spine", otherHips);
    SceneObject* otherArm = figure.rt.CreateObject("ArmL", otherHips);
    const Quaternion runArm = Quaternion::Euler(10, 0, 0);
    const Quaternion runLeg = Quaternion::Euler(30, 0, 0);
    const Quaternion punchArm = Quaternion::Euler(0, 0, 80);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Legs").AddState(
        "Run", Posed("Run", {Curves("ArmL", {}, Hold(runArm)), Curves("LegL", {}, Hold(runLeg))}, 1,
                     true));
    AnimatorController::Layer& upper = controller->AddLayer("UpperBody");
    upper.mask = {"Spine"};
    upper.AddState("Punch", Posed("Punch", {Curves("ArmL", {}, Hold(punchArm))}));
    figure.Animate(controller);
    otherRoot->AddComponent<Animator>(controller);
    // Starts after both animators were added, so the warning about the missing leg has to come
    // while the frames run.
    LogCapture capture;
    figure.Frames(3);
    EXPECT_LT(AngleBetween(figure.arm->transform.LocalRotation(), punchArm), 0.01f);
    EXPECT_LT(AngleBetween(figure.leg->transform.LocalRotation(), runLeg), 0.01f);
    EXPECT_LT(AngleBetween(otherArm->transform.LocalRotation(), runArm), 0.01f)
        << "outside its rig's mask, the arm runs";
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"Other\" has no bone \"LegL\""));
}

// The animator writes straight to its bones' transforms; a bone destroyed between two of its
// poses, or by a handler in the middle of its play, must be left out (the sanitizer build
// catches a write to a freed one), and the other bones posed on.
TEST(BonePoses, ADestroyedBoneIsLeftOutAndTheOthersPoseOn) {
    enum class Way { NowBetweenFrames, AtTheEndOfAFrame, NowFromAnEventHandler };
    for (Way way : {Way::NowBetweenFrames, Way::AtTheEndOfAFrame, Way::NowFromAnEventHandler}) {
        SCOPED_TRACE(static_cast<int>(way));
        Figure figure;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base").AddState(
            "Swing",
            std::make_shared<const AnimationClip>(
                "Swing", 1.0f, true, std::vector<AnimationEvent>{{0.3f, "Drop"}},
                std::vector<BoneCurves>{
                    Curves("ArmL", {}, Hold(Quaternion::Euler(0, 30, 0))),
                    Curves("LegL", {},
                           {{0, Quaternion::Identity()}, {1, Quaternion::Euler(-90, 0, 0)}})}));
        figure.Animate(controller);
        if (way == Way::NowFromAnEventHandler) {
            // Called from the animator's own play at 0.3 s, about the twelfth frame, so the arm
            // goes while that frame is still under way.
            figure.animator->BindEvent("Drop", nullptr, [&] { figure.rt.DestroyNow(figure.arm); });
        }
        figure.Frames(4);  // 0.1 s
        // Whichever way it goes, the arm pointer is not read again below; only its parent's child
        // count is.
        if (way == Way::NowBetweenFrames) figure.rt.DestroyNow(figure.arm);
        if (way == Way::AtTheEndOfAFrame) figure.rt.Destroy(figure.arm);
        figure.Frames(16);  // 0.5 s: past the handler's event
        EXPECT_EQ(figure.spine->ChildCount(), 0u) << "the arm is gone";
        // 20 frames are 0.5 s, half of the leg's turn of -90 degrees: losing the arm must not stop
        // or delay the leg.
        EXPECT_LT(AngleBetween(figure.leg->transform.LocalRotation(), Quaternion::Euler(-45, 0, 0)),
                  0.05f);
    }
}

TEST(BonePoses, EventsFireOnceAtTheirMarkedTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.5f, 0.01f}) {
        SCOPED_TRACE(scale);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddLayer("Base").AddState(
            "Hit", std::make_shared<const AnimationClip>(
                       "Hit", 0.5f, false, std::vector<AnimationEvent>{{0.3f, "Impact"}},
                       std::vector<BoneCurves>{Curves(
                           "Fist", {},
                           {{0, Quaternion::Identity()}, {0.5f, Quaternion::Euler(90, 0, 0)}})}));
        Testing::AnimatorRig rig(controller, "Hero", {"Impact"});
        rig.runtime.CreateObject("Fist", rig.object);
        double clipTimeAtCall = -1;
        // A second handler for the event, beside the recorder that counts it. The clip is 0.5 s
        // long, so the normalized time times 0.5 is the time in seconds.
        rig.animator->BindEvent("Impact", nullptr, [&] {
            clipTimeAtCall = rig.animator->GetCurrentStateInfo(0).normalizedTime * 0.5;
        });
        rig.runtime.GetTime().timeScale = scale;
        const float frame = 1.0f / 60;
        const float step = frame * scale;
        // Run until well past the event's time in game time.
        const int frames = static_cast<int>(0.6f / step);
        for (int i = 0; i < frames; ++i)
            rig.runtime.Step(frame);
        ASSERT_EQ(rig.recorder->Count("Impact"), 1);
        // It comes in the frame whose play reaches 0.3 s of the clip, not a frame later.
        EXPECT_GE(clipTimeAtCall, 0.3 - 1e-6);
        // The frame before had not reached 0.3 s yet. At half speed a step is 1/120 s, so the call
        // comes between 0.3 and about 0.308 s.
        EXPECT_LT(clipTimeAtCall - step, 0.3);
    }
}

}  // namespace
}  // namespace Engine
