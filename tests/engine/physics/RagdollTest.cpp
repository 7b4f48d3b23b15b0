/*
 * Checks how a ragdoll passes between two modes: animated, where its bodies are kinematic and keep
 * the pose they are given, and simulated, where they fall, held together by joints. A shared scene
 * lays a floor, stands the figure over it and builds the ragdoll animated; the tests then switch
 * it, advance the world and read the bones. Values read straight after a switch, before the next
 * step, show what the switch itself does. The last test builds its own figures, since it has to
 * damage one first.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/engine/physics/RagdollFigure.h"

namespace Engine {
namespace {

using Testing::Floor;
using Testing::RagdollFigure;
using Testing::RagdollFigureDefinition;

// The pelvis comes first as the root, the one bone without a joint. One test saves positions in
// this order and compares them by index.
const char* const kBones[] = {"Pelvis",   "Torso",  "UpperArmL", "UpperArmR", "ForearmL",
                              "ForearmR", "ThighL", "ThighR",    "ShinL",     "ShinR"};

struct FigureScene {
    Runtime rt;
    SceneObject* figure;
    Ragdoll* ragdoll;

    // The pelvis sits 1 m above the feet, so the default of 0.3 gives the height of 1.3 that
    // several tests expect; change one and the other must follow.
    explicit FigureScene(const Vector3& feet = {0, 0.3f, 0}) {
        Floor(rt);
        figure = RagdollFigure(rt, feet);
        ragdoll = Ragdoll::Build(*figure, RagdollFigureDefinition());
    }
    SceneObject* Bone(const char* name) const { return figure->FindDescendant(name); }
};

TEST(Ragdoll, BuildsABodyPerBoneAndAJointPerBoneButTheFirst) {
    FigureScene scene;
    ASSERT_NE(scene.ragdoll, nullptr);
    EXPECT_EQ(scene.ragdoll->BoneCount(), 10u);
    for (const char* name : kBones) {
        SCOPED_TRACE(name);
        PhysicsBody* body = scene.ragdoll->BoneBody(name);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic()) << "a fresh ragdoll is animated";
        // For the pelvis this compares true with true, for the others false with false, so a
        // missing joint and a surplus one both fail.
        EXPECT_EQ(scene.Bone(name)->GetComponent<Joint>() == nullptr,
                  std::string(name) == "Pelvis");
    }
    EXPECT_NE(scene.Bone("ShinL")->GetComponent<HingeJoint>(), nullptr);
    EXPECT_EQ(scene.Bone("ShinL")->GetComponent<Joint>()->ConnectedBody(),
              scene.ragdoll->BoneBody("ThighL"));
    // Animated, it stands where it was put, however long the world runs.
    scene.rt.Advance(1.0f);
    EXPECT_NEAR(scene.Bone("Pelvis")->transform.Position().y, 1.3f, 1e-4f);
}

TEST(Ragdoll, SimulatedFallsAndComesToRestInOnePiece) {
    FigureScene scene;
    scene.rt.Advance(0.1f);
    scene.ragdoll->SetSimulated(true);
    for (const char* name : kBones)
        EXPECT_FALSE(scene.ragdoll->BoneBody(name)->IsKinematic()) << name;
    // The largest gap over all steps is kept, since a joint that sprang open on landing could have
    // closed again by the end.
    float widestGap = 0;
    std::vector<Vector3> secondBeforeEnd;
    // 480 steps of 1/60 s make 8 s. The positions are saved after 421 steps, which leaves 59,
    // close to one second, before the comparison at the end.
    for (int i = 0; i < 480; ++i) {
        scene.rt.Advance(1.0f / 60);
        widestGap = std::max(widestGap, scene.ragdoll->LargestJointSeparation());
        if (i == 420) {
            for (const char* name : kBones)
                secondBeforeEnd.push_back(scene.Bone(name)->transform.Position());
        }
    }
    // The joints give a little as it lands and never let go; at rest they are closed.
    EXPECT_LT(widestGap, 0.08f);
    EXPECT_LT(scene.ragdoll->LargestJointSeparation(), 0.015f);
    const Vector3 pelvis = scene.Bone("Pelvis")->transform.Position();
    EXPECT_LT(pelvis.y, 0.4f) << "the figure should lie on the floor";
    for (size_t i = 0; i < std::size(kBones); ++i) {
        SCOPED_TRACE(kBones[i]);
        const Vector3 at = scene.Bone(kBones[i])->transform.Position();
        EXPECT_GT(at.y, -0.05f) << "no part sinks into the floor";
        EXPECT_LT(at.y, 0.6f);
        EXPECT_LT(Vector3::Distance(at, pelvis), 1.2f) << "no part drifts off";
        // A part creeping at 0.05 m/s would pass the velocity check below but cover about 5 cm in
        // that second, five times what is allowed here.
        EXPECT_LT(Vector3::Distance(at, secondBeforeEnd[i]), 0.01f) << "at rest for a second";
        EXPECT_LT(scene.ragdoll->BoneBody(kBones[i])->Velocity().Magnitude(), 0.1f);
    }
}

TEST(Ragdoll, KeepsTheVelocityOfItsLastAnimatedSteps) {
    FigureScene scene;
    // The animation carries the figure along at 3 m/s.
    for (int i = 0; i < 30; ++i) {
        // Each step moves the whole figure 0.05 m in 1/60 s, which is 3 m/s; the bones hang below
        // it and go along.
        scene.figure->transform.Translate({3.0f / 60, 0, 0});
        scene.rt.Advance(1.0f / 60);
    }
    scene.ragdoll->SetSimulated(true);
    // Read before another step runs, so the speed must be handed over by the switch.
    for (const char* name : kBones)
        EXPECT_NEAR(scene.ragdoll->BoneBody(name)->Velocity().x, 3.0f, 0.01f) << name;
    const float x = scene.Bone("Pelvis")->transform.Position().x;
    scene.rt.Advance(0.1f);
    EXPECT_GT(scene.Bone("Pelvis")->transform.Position().x, x + 0.2f) << "it flies on";
}

TEST(Ragdoll, BackToAnimatedItStandsInItsBuildPoseAgain) {
    FigureScene scene;
    SceneObject* shin = scene.Bone("ShinR");
    const Vector3 shinLocal = shin->transform.LocalPosition();
    const Quaternion shinTurn = shin->transform.LocalRotation();
    scene.ragdoll->SetSimulated(true);
    scene.rt.Advance(2.0f);
    // Had the figure not fallen, the height check below would pass without anything being
    // restored, so the test stops here.
    ASSERT_LT(scene.Bone("Pelvis")->transform.Position().y, 0.5f);
    scene.ragdoll->SetSimulated(false);
    EXPECT_NEAR(scene.Bone("Pelvis")->transform.Position().y, 1.3f, 1e-4f);
    EXPECT_EQ(shin->transform.LocalPosition(), shinLocal);
    EXPECT_EQ(shin->transform.LocalRotation(), shinTurn);
    scene.rt.Advance(1.0f);
    for (const char* name : kBones) {
        EXPECT_TRUE(scene.ragdoll->BoneBody(name)->IsKinematic()) << name;
        if (auto* joint = scene.Bone(name)->GetComponent<Joint>()) {
            EXPECT_FALSE(joint->InSimulation()) << name;
        }
    }
    EXPECT_NEAR(scene.Bone("Pelvis")->transform.Position().y, 1.3f, 1e-4f);
}

TEST(Ragdoll, HoldsTheAnimatorOffWhileSimulatedAndTakesItsPoseWhenAnimatedAgain) {
    FigureScene scene;
    const Quaternion knee = Quaternion::Euler(40, 0, 0);
    const Quaternion lean = Quaternion::Euler(0, 20, 0);
    std::vector<BoneCurves> curves(2);
    curves[0].bone = "ShinR";
    curves[0].rotation = {{0, knee}};
    curves[1].bone = "Torso";
    curves[1].rotation = {{0, lean}};
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base").AddState(
        "Stand", std::make_shared<const AnimationClip>("Stand", 1, true,
                                                       std::vector<AnimationEvent>{}, curves));
    auto* animator = scene.figure->AddComponent<Animator>(controller);
    SceneObject* shin = scene.Bone("ShinR");
    SceneObject* torso = scene.Bone("Torso");
    scene.rt.Advance(0.1f);
    ASSERT_LT(Quaternion::Angle(shin->transform.LocalRotation(), knee), 0.01f);

    scene.ragdoll->SetSimulated(true);
    EXPECT_FALSE(animator->DrivesBones());
    // Nudge it over: the torso is now posed by the fall alone.
    scene.ragdoll->BoneBody("Torso")->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    scene.rt.Advance(2.0f);
    // Compared in world space against the rotation the clip would give an upright figure; the
    // local rotation could stay small while the whole body tips over.
    EXPECT_GT(
        Quaternion::Angle(torso->transform.Rotation(), scene.figure->transform.Rotation() * lean),
        20.0f);

    scene.ragdoll->SetSimulated(false);
    EXPECT_TRUE(animator->DrivesBones());
    EXPECT_LT(Quaternion::Angle(shin->transform.LocalRotation(), knee), 0.01f) << "at once";
    EXPECT_LT(Quaternion::Angle(torso->transform.LocalRotation(), lean), 0.01f);
    // The clip has no curve for the pelvis, so its height must come back from the build pose.
    EXPECT_NEAR(scene.Bone("Pelvis")->transform.Position().y, 1.3f, 1e-4f);
    scene.rt.Advance(0.5f);
    EXPECT_LT(Quaternion::Angle(shin->transform.LocalRotation(), knee), 0.01f);
    EXPECT_NEAR(scene.Bone("Pelvis")->transform.Position().y, 1.3f, 1e-4f);
}

TEST(Ragdoll, CollidersSwitchTogether) {
    FigureScene scene;
    scene.ragdoll->SetCollidersEnabled(false);
    scene.ragdoll->SetSimulated(true);
    scene.rt.Advance(1.0f);
    for (Collider* collider : scene.figure->GetComponentsInChildren<Collider>(true))
        EXPECT_FALSE(collider->Enabled());
    // In one second of free fall under Earth's gravity a body drops about 4.9 m, so from 1.3 the
    // pelvis gets well below this mark.
    EXPECT_LT(scene.Bone("Pelvis")->transform.Position().y, -1.0f) << "it falls through";
    scene.ragdoll->SetCollidersEnabled(true);
    for (Collider* collider : scene.figure->GetComponentsInChildren<Collider>(true))
        EXPECT_TRUE(collider->Enabled());
}

TEST(Ragdoll, MissingBonesAreLoggedAndLeftOut) {
    Runtime rt;
    LogCapture capture;
    SceneObject* figure = RagdollFigure(rt, {});
    rt.DestroyNow(figure->FindDescendant("ForearmL"));
    RagdollDefinition definition = RagdollFigureDefinition();
    Ragdoll* ragdoll = Ragdoll::Build(*figure, definition);
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll->BoneCount(), 9u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"ForearmL\" does not exist"));

    // The first bone is the root, so without it there is no ragdoll at all. The second figure is
    // newly made, which leaves the changed name as the cause.
    definition.bones.front().name = "Hips";
    EXPECT_EQ(Ragdoll::Build(*RagdollFigure(rt, {}, "Other"), definition), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "first bone is missing"));
}

}  // namespace
}  // namespace Engine
