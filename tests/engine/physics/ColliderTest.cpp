/*
 * Checks that colliders take their shape and place from their object's transform and their own
 * settings, and that changes reach the physics world. Most tests change a collider or transform
 * and then probe the world from outside, with the downward ray of TopOf, a sphere query or a
 * falling ball. Settings such as size are seen at once, while the tests that move or scale an
 * object after adding its collider run Advance before they look.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

using Testing::Ball;
using Testing::StaticBox;

// Height of the highest surface at (x, z), found by a ray from y = 50, so whatever is measured
// must lie below that. A miss gives -1000, far under any real surface here, which lets a test
// check for empty space with a plain comparison.
float TopOf(Runtime& rt, float x, float z) {
    auto hit = rt.Service<PhysicsWorld>().Raycast({x, 50, z}, Vector3::Down());
    return hit ? hit->point.y : -1000.0f;
}

TEST(Collider, FollowsItsObjectsScaleAndMovesAtTheNextStep) {
    Runtime rt;
    SceneObject* box = StaticBox(rt, {0, 0, 0}, {2, 2, 2});
    EXPECT_NEAR(TopOf(rt, 0, 0), 1.0f, 1e-3f);
    box->transform.SetLocalScale({1, 3, 1});
    box->transform.SetPosition({4, 0, 0});
    rt.Advance(0.05f);
    // The box is 2 m high and scaled by 3 along Y, so it is 6 m high around y = 0 and its top is
    // at 3.
    EXPECT_NEAR(TopOf(rt, 4, 0), 3.0f, 1e-3f);
    EXPECT_LT(TopOf(rt, 0, 0), -100.0f) << "nothing left where it stood";
}

TEST(Collider, CentreOffsetIsInTheObjectsAxesAndScaled) {
    Runtime rt;
    SceneObject* object = rt.CreateObject("Offset");
    object->transform.SetRotation(Quaternion::Euler(0, 90, 0));  // local +Z is world +X
    object->transform.SetLocalScale({2, 2, 2});
    // The offset of 2 along local Z is scaled to 4, then turned onto world +X, which puts the
    // centre at (4, 0, 0).
    object->AddComponent<SphereCollider>(0.5f)->SetCenter({0, 0, 2});
    EXPECT_NEAR(TopOf(rt, 4, 0), 1.0f, 1e-3f);  // radius 0.5 x 2 around (4, 0, 0)
    ColliderGeometry geometry = object->GetComponent<SphereCollider>()->WorldGeometry();
    EXPECT_NEAR(geometry.center.x, 4.0f, 1e-4f);
    EXPECT_NEAR(geometry.dimensions.radius, 1.0f, 1e-6f);
}

TEST(Collider, ScaledDimensionsFollowEachShapesRule) {
    const Vector3 scale(2, 3, 4);
    // Dimensions depends on the shape and the scale passed in, so these colliders need no object
    // or runtime. The box becomes 2 x 3 x 4, and half of that is (1, 1.5, 2).
    ColliderDimensions box = BoxCollider(Vector3(1, 1, 1)).Dimensions(scale);
    EXPECT_EQ(box.halfExtents, Vector3(1, 1.5f, 2));
    EXPECT_EQ(SphereCollider(1).Dimensions(scale).radius, 4.0f) << "the largest axis";
    CapsuleCollider capsule(0.5f, 2);
    // A capsule stands along Y unless told otherwise: its height is 2 x 3 = 6 and its radius 0.5 x
    // 4 = 2, from the larger scale across its axis.
    ColliderDimensions upright = capsule.Dimensions(scale);
    EXPECT_EQ(upright.radius, 2.0f) << "the larger of X and Z";
    EXPECT_EQ(upright.height, 6.0f);
    capsule.SetDirection(0);
    ColliderDimensions lying = capsule.Dimensions(scale);
    EXPECT_EQ(lying.radius, 2.0f) << "the larger of Y and Z";
    EXPECT_EQ(lying.height, 4.0f) << "never shorter than its two caps";
}

TEST(Collider, TriggerSwitchDecidesWhetherABodyPassesThrough) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        Runtime rt;
        SceneObject* floor = StaticBox(rt, {0, -0.5f, 0}, {10, 1, 10});
        floor->GetComponent<BoxCollider>()->SetTrigger(trigger);
        PhysicsBody* ball = Ball(rt, {0, 2, 0});
        // Long enough for a free fall of about 11 m, so a ball that passes through is far below
        // -2, while one that is stopped rests with its centre one radius above the floor.
        rt.Advance(1.5f);
        if (trigger)
            EXPECT_LT(ball->GetTransform().Position().y, -2.0f);
        else
            EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
    }
}

TEST(Collider, ABodysOnlyColliderTurningSolidMakesItCollide) {
    Runtime rt;
    StaticBox(rt, {0, -0.5f, 0}, {10, 1, 10});
    PhysicsBody* prop = Ball(rt, {0, 3, 0});
    auto* collider = prop->GetSceneObject().GetComponent<SphereCollider>();
    collider->SetTrigger(true);
    // Without gravity the ball hovers at y = 3 while its only collider is a trigger. The steps in
    // between make physics run with the body in that state before it turns solid.
    prop->SetUseGravity(false);
    rt.Advance(0.2f);
    collider->SetTrigger(false);
    prop->SetUseGravity(true);
    rt.Advance(2.0f);
    EXPECT_NEAR(prop->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST(Collider, SizeChangesApplyAtOnceAndBadSizesAreRefused) {
    Runtime rt;
    SceneObject* object = StaticBox(rt, {0, 0, 0}, {2, 2, 2});
    auto* box = object->GetComponent<BoxCollider>();
    box->SetSize({2, 6, 2});
    EXPECT_NEAR(TopOf(rt, 0, 0), 3.0f, 1e-3f);
    LogCapture log;
    // A negative side and a radius that is not a number are each refused with one error, and the
    // earlier sizes stay.
    box->SetSize({1, -1, 1});
    auto* sphere = object->AddComponent<SphereCollider>(0.5f);
    sphere->SetRadius(std::nanf(""));
    EXPECT_EQ(box->Size(), Vector3(2, 6, 2));
    EXPECT_EQ(sphere->Radius(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error, "a size must be a number of zero or more"), 2);
}

TEST(Collider, AZeroScaleDoesNotBreakTheWorld) {
    Runtime rt;
    SceneObject* sphere = rt.CreateObject("Shrunk");
    sphere->AddComponent<SphereCollider>()->SetTrigger(true);
    Ball(rt, {0, 0.2f, 0}, 0.5f)->SetKinematic(true);
    sphere->transform.SetLocalScale({0, 0, 0});
    rt.Advance(0.2f);
    std::array<Collider*, 4> results{};
    // The probe reaches from y = 4 to 6, well above the ball's top at 0.7. A hit would mean that
    // the shrunken sphere had ended up with wrong bounds.
    EXPECT_EQ(rt.Service<PhysicsWorld>().OverlapSphere({0, 5, 0}, 1, results), 0u);
}

TEST(Collider, AClonedObjectHasCollidersOfItsOwn) {
    Runtime rt;
    SceneObject* original = StaticBox(rt, {0, 0, 0}, {1, 1, 1}, 0, "Crate");
    SceneObject* copy = rt.Instantiate(*original, {5, 0, 0}, Quaternion::Identity());
    std::array<Collider*, 4> results{};
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    ASSERT_EQ(world.OverlapSphere({5, 0, 0}, 1, results), 1u);
    EXPECT_EQ(&results[0]->GetSceneObject(), copy);
    // The copy leaves the world at once, without a step. The original is 5 m away, out of reach of
    // the 1 m probes around the copy.
    rt.DestroyNow(copy);
    EXPECT_EQ(world.OverlapSphere({5, 0, 0}, 1, results), 0u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1, results), 1u) << "the original is untouched";
}

}  // namespace
}  // namespace Engine
