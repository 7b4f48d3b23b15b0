/*
 * Checks how rigid bodies behave once physics steps have run: falling, being moved by code, pushed
 * by forces, held by constraints, damped, or built from several colliders. Each test makes its own
 * Runtime, places objects with the scene builders, lets time pass with Advance or Step, then reads
 * the pose from the object's transform and the velocity from the body. Setters are called both
 * before the first step and between steps, and their values must take hold in either case.
 * Expected positions come from simple motion sums, with tolerances for stepping error.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

using Testing::Ball;
using Testing::Floor;
using Testing::StaticBox;

TEST(PhysicsBody, FallingBodyLandsOnABox) {
    Runtime rt;
    StaticBox(rt, {0, 0, 0}, {4, 1, 4});  // top at y = 0.5
    PhysicsBody* ball = Ball(rt, {0, 5, 0}, 0.5f);
    rt.Advance(0.5f);
    EXPECT_LT(ball->GetTransform().Position().y, 4.0f) << "the ball should be falling";
    EXPECT_LT(ball->Velocity().y, -1.0f);
    rt.Advance(3.0f);
    // The centre comes to rest one radius above the top of the box: 0.5 + 0.5 = 1.
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(ball->Velocity().Magnitude(), 0.0f, 0.05f);
}

TEST(PhysicsBody, KinematicBodyIgnoresGravityAndFollowsItsObject) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 5, 0});
    body->SetKinematic(true);
    rt.Advance(2.0f);
    EXPECT_EQ(body->GetTransform().Position(), Vector3(0, 5, 0));
    // Code moves it; queries see it there after the next step.
    body->GetTransform().SetPosition({3, 5, 0});
    rt.Advance(0.1f);
    auto hit = rt.Service<PhysicsWorld>().Raycast({3, 10, 0}, Vector3::Down());
    ASSERT_TRUE(hit);
    // The top of the sphere is its new centre plus the radius, 5 + 0.5. Hitting anything at x = 3
    // shows that the world followed the transform.
    EXPECT_NEAR(hit->point.y, 5.5f, 0.01f);
}

TEST(PhysicsBody, KinematicBodyPushesDynamicBodies) {
    Runtime rt;
    Floor(rt);
    PhysicsBody* crate = Ball(rt, {0, 0.5f, 0}, 0.5f, "Crate");
    PhysicsBody* pusher = Ball(rt, {-3, 0.5f, 0}, 0.5f, "Pusher");
    pusher->SetKinematic(true);
    rt.Advance(0.2f);
    // Sixty moves of 0.05 m take the pusher from x = -3 to 0. One jump of 3 m would put it inside
    // the crate instead of against its side.
    for (int i = 0; i < 60; ++i) {
        pusher->GetTransform().Translate({0.05f, 0, 0});
        rt.Advance(1.0f / 60);
    }
    // Balls of radius 0.5 at one height touch when their centres are 1 m apart, so with the pusher
    // at 0 the crate belongs near x = 1 or beyond; 0.5 leaves slack.
    EXPECT_GT(crate->GetTransform().Position().x, 0.5f);
}

TEST(PhysicsBody, GravitySwitchOffKeepsAnUnsupportedBodyInPlace) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 5, 0});
    body->SetUseGravity(false);
    rt.Advance(1.0f);
    EXPECT_NEAR(body->GetTransform().Position().y, 5.0f, 1e-4f);
    // The body has hung still for a second, so the switch must also set a motionless body falling.
    // One second of fall takes it from 5 to about 0.1.
    body->SetUseGravity(true);
    rt.Advance(1.0f);
    EXPECT_LT(body->GetTransform().Position().y, 1.0f);
}

TEST(PhysicsBody, VelocityIsReadAndWritten) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 5, 0});
    body->SetUseGravity(false);
    body->SetVelocity({3, 0, 0});
    EXPECT_EQ(body->Velocity(), Vector3(3, 0, 0));
    rt.Advance(1.0f);
    EXPECT_NEAR(body->GetTransform().Position().x, 3.0f, 0.05f);
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-4f);
}

// The components are added while the object is inactive, so the velocity has to be kept until
// SetActive(true) brings the body in. Then 2 m/s for one second gives z = 2.
TEST(PhysicsBody, VelocitySetBeforeEnteringTheWorldAppliesOnEntry) {
    Runtime rt;
    SceneObject* object = rt.CreateObject("Late");
    object->SetActive(false);
    object->AddComponent<SphereCollider>();
    PhysicsBody* body = object->AddComponent<PhysicsBody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 2});
    object->SetActive(true);
    rt.Advance(1.0f);
    EXPECT_NEAR(object->transform.Position().z, 2.0f, 0.05f);
}

// One row of the force table: a mode and the speed along x that it must produce.
struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // for a push of 4 on a 2 kg body, after one 0.02 s step
};

class PhysicsBodyForce : public testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsBodyForce, ChangesVelocityByItsMode) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 5, 0});
    body->SetUseGravity(false);
    body->SetMass(2);
    rt.Advance(0);
    body->AddForce({4, 0, 0}, GetParam().mode);
    // The fixed step equals the time passed to Step, so a single step consumes the push. Force and
    // Acceleration scale with that step's length, Impulse and VelocityChange do not.
    rt.GetTime().fixedDeltaTime = 0.02f;
    rt.Step(0.02f);
    EXPECT_NEAR(body->Velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// The rows work out to 0.04, 0.08, 2 and 4 m/s. A mass other than 1 keeps them all different, so
// mixing up two modes or forgetting the mass fails a row.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsBodyForce,
                         testing::Values(ForceCase{ForceMode::Force, 4.0f / 2 * 0.02f},
                                         ForceCase{ForceMode::Acceleration, 4.0f * 0.02f},
                                         ForceCase{ForceMode::Impulse, 4.0f / 2},
                                         ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST(PhysicsBody, RelativeForceActsInTheBodysOwnAxes) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 5, 0});
    body->SetUseGravity(false);
    body->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // forward is now +X
    body->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    // No step runs between the rotation, the push and this read: the push must use the transform's
    // current rotation, and a velocity change must show at once.
    Vector3 v = body->Velocity();
    EXPECT_NEAR(v.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST(PhysicsBody, ExplosionPushesAwayWithDistanceFalloffAndStopsAtItsRadius) {
    Runtime rt;
    PhysicsBody* near = Ball(rt, {5, 0, 0}, 0.5f, "Near");
    PhysicsBody* far = Ball(rt, {0, 0, 12}, 0.5f, "Far");
    for (PhysicsBody* body : {near, far})
        body->SetUseGravity(false);
    rt.Advance(0);
    for (PhysicsBody* body : {near, far})
        body->AddExplosionForce(10, Vector3::Zero(), 10, 0, ForceMode::VelocityChange);
    EXPECT_NEAR(near->Velocity().x, 5.0f, 1e-3f);  // half way to the edge: half the force
    EXPECT_NEAR(near->Velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(far->Velocity(), Vector3::Zero());
    // An upwards modifier lowers the blast for the direction only: the push lifts.
    near->SetVelocity({});
    // Direction is taken from (0, -5, 0), which gives (0.71, 0.71, 0), while the strength still
    // comes from the true distance of 5 m: 5 * 0.71 = 3.5 upwards. Measuring the falloff from the
    // lowered point as well would give only about 2.1 and fail.
    near->AddExplosionForce(10, Vector3::Zero(), 10, 5, ForceMode::VelocityChange);
    EXPECT_GT(near->Velocity().y, 3.0f);
}

TEST(PhysicsBody, FrozenRotationHoldsUnderAGlancingHit) {
    // The free run is the control: it proves that this hit does turn the box, so the frozen run
    // cannot pass through a miss.
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        Runtime rt;
        // Gravity is off for the whole world to keep the ball's path straight. It needs about 0.32
        // s to reach the box, in which it would otherwise drop some 0.5 m.
        rt.Service<PhysicsWorld>().SetGravity(Vector3::Zero());
        SceneObject* target = rt.CreateObject("Target");
        target->AddComponent<BoxCollider>(Vector3(1, 2, 1));
        PhysicsBody* body = target->AddComponent<PhysicsBody>();
        if (frozen) body->SetConstraints(BodyConstraints::FreezeRotation);
        // A heavy ball skims the box's edge: a hit off the centre of mass.
        PhysicsBody* ball = Ball(rt, {-4, 0.8f, 0.4f}, 0.3f);
        ball->SetMass(5);
        ball->SetVelocity({10, 0, 0});
        rt.Advance(1.0f);
        EXPECT_GT(body->Velocity().Magnitude(), 0.1f) << "the ball should have hit the box";
        float turned = Quaternion::Angle(Quaternion::Identity(), target->transform.Rotation());
        if (frozen) {
            EXPECT_LT(turned, 0.1f);
            EXPECT_EQ(body->AngularVelocity(), Vector3::Zero());
        } else {
            EXPECT_GT(turned, 5.0f);
        }
    }
}

TEST(PhysicsBody, FrozenPositionAxisDoesNotMove) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 5, 0});
    // Gravity stays on and the velocity below has a y part, so the frozen axis must withstand both
    // while x moves freely.
    body->SetConstraints(BodyConstraints::FreezePositionY);
    body->SetVelocity({1, 1, 0});
    rt.Advance(1.0f);
    EXPECT_NEAR(body->GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body->GetTransform().Position().x, 1.0f, 0.05f);
}

TEST(PhysicsBody, CodeThatMovesADynamicBodyTeleportsIt) {
    Runtime rt;
    Floor(rt);
    PhysicsBody* ball = Ball(rt, {0, 0.5f, 0});
    rt.Advance(0.5f);
    ball->GetTransform().SetPosition({5, 3, 5});
    rt.Advance(0.02f);
    // The tight tolerance, one short step after the move, shows that the ball was placed there and
    // not dragged or pulled back to its old pose.
    EXPECT_NEAR(ball->GetTransform().Position().x, 5.0f, 1e-3f);
    rt.Advance(2.0f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST(PhysicsBody, SwitchingKinematicOffLetsAVelocityChangeLaunchIt) {
    Runtime rt;
    PhysicsBody* prop = Ball(rt, {0, 0, 0});
    prop->SetKinematic(true);
    rt.Advance(0.5f);
    prop->SetKinematic(false);
    // The push follows the switch without a step between them. If the body still counted as
    // kinematic here, the push would be dropped, as ForcesOnAKinematicBodyDoNothing expects.
    prop->AddRelativeForce({0, 10, -10}, ForceMode::VelocityChange);
    rt.Advance(0.2f);
    Vector3 p = prop->GetTransform().Position();
    EXPECT_GT(p.y, 1.0f);
    EXPECT_LT(p.z, -1.5f);
}

TEST(PhysicsBody, ForcesOnAKinematicBodyDoNothing) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 0, 0});
    body->SetKinematic(true);
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    body->SetVelocity({1, 0, 0});
    rt.Advance(0.5f);
    EXPECT_EQ(body->GetTransform().Position(), Vector3::Zero());
}

TEST(PhysicsBody, LeavesTheWorldWhenItsFloorIsDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        Runtime rt;
        SceneObject* floor = Floor(rt);
        PhysicsBody* ball = Ball(rt, {0, 0.5f, 0});
        rt.Advance(1.0f);
        EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
        if (destroy)
            rt.Destroy(floor);
        else
            floor->SetActive(false);
        // Bullet can put resting bodies to sleep, so losing the floor must leave the ball awake to
        // fall. A second of free fall takes it to about -4.4.
        rt.Advance(1.0f);
        EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
    }
}

TEST(PhysicsBody, RefusesAMassThatIsNotPositive) {
    Runtime rt;
    PhysicsBody* body = Ball(rt, {0, 0, 0});
    LogCapture log;
    body->SetMass(-1);
    // Zero needs refusing as much as a negative value, since Bullet takes a mass of 0 to mean a
    // static body. Each refused call logs its own error and keeps the default of 1.
    body->SetMass(0);
    EXPECT_EQ(body->Mass(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "a mass must be a positive number"), 2);
}

TEST(PhysicsBody, CollidersAddedToABodyObjectJoinItsShape) {
    Runtime rt;
    Floor(rt);
    SceneObject* object = rt.CreateObject("Dumbbell");
    object->transform.SetPosition({0, 3, 0});
    PhysicsBody* body = object->AddComponent<PhysicsBody>();
    // Without rotation the dumbbell cannot tip, so the right sphere is still under the ray at x =
    // 2 after landing.
    body->SetConstraints(BodyConstraints::FreezeRotation);
    auto* left = object->AddComponent<SphereCollider>(0.5f);
    left->SetCenter({-2, 0, 0});
    auto* right = object->AddComponent<SphereCollider>(0.5f);
    right->SetCenter({2, 0, 0});
    rt.Advance(2.0f);
    EXPECT_NEAR(object->transform.Position().y, 0.5f, 0.05f) << "it rests on both spheres";
    auto hit = rt.Service<PhysicsWorld>().Raycast({2, 10, 0}, Vector3::Down());
    ASSERT_TRUE(hit);
    // The hit names the single collider that was struck, while Body() leads to the body that both
    // spheres share.
    EXPECT_EQ(hit->collider, right);
    EXPECT_EQ(hit->Body(), body);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(PhysicsBody, DampingTakesItsFractionOfTheVelocityEachSecond) {
    Runtime rt;
    PhysicsBody* damped = Testing::Ball(rt, {0, 0, 0});
    PhysicsBody* free = Testing::Ball(rt, {0, 0, 10});
    for (PhysicsBody* body : {damped, free}) {
        body->SetUseGravity(false);
        body->SetVelocity({10, 0, 0});
        body->SetAngularVelocity({0, 4, 0});
    }
    // After one second the body keeps 1 - damping of its speed: 10 * 0.5 = 5 linear and 4 * 0.25 =
    // 1 angular.
    damped->SetDamping(0.5f, 0.75f);
    rt.Advance(1.0f);
    EXPECT_NEAR(damped->Velocity().x, 5.0f, 0.2f);
    EXPECT_NEAR(damped->AngularVelocity().y, 1.0f, 0.1f);
    EXPECT_NEAR(free->Velocity().x, 10.0f, 1e-3f);
    // Out-of-range values are clamped into 0..1.
    damped->SetDamping(-1, 7);
    EXPECT_EQ(damped->LinearDamping(), 0.0f);
    EXPECT_EQ(damped->AngularDamping(), 1.0f);
}

}  // namespace
}  // namespace Engine
