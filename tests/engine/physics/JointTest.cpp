#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

using Testing::Ball;

// Pushes its object's body down with a constant force at every physics step.
class Load : public Component {
  public:
    explicit Load(float newtons) : newtons_(newtons) {}
    void PhysicsStep() override { GetComponent<PhysicsBody>()->AddForce({0, -newtons_, 0}); }

  private:
    float newtons_;
};

// A 2 m bar lying along +X from a hinge at (0, 5, 0) that turns about the world Z axis.
struct HingedBar {
    SceneObject* bar;
    PhysicsBody* body;
    HingeJoint* hinge;

    explicit HingedBar(Runtime& rt) {
        bar = rt.CreateObject("Bar");
        bar->transform.SetPosition({1, 5, 0});
        bar->AddComponent<BoxCollider>(Vector3(2, 0.2f, 0.2f));
        body = bar->AddComponent<PhysicsBody>();
        body->SetMass(10);
        hinge = bar->AddComponent<HingeJoint>();
        hinge->SetAnchor({-1, 0, 0});
        hinge->SetAxis(Vector3::Forward());
    }
    float TipHeight() const { return bar->transform.TransformPoint({1, 0, 0}).y; }
};

TEST(Joint, HingeHoldsItsLimitUnderLoad) {
    Runtime rt;
    HingedBar free(rt);
    free.bar->transform.SetPosition({1, 5, 10});  // a second, unlimited bar, out of the way
    HingedBar limited(rt);
    limited.hinge->SetLimits(-30, 30);
    limited.bar->AddComponent<Load>(500.0f);
    float freeLowest = 5, limitedLowest = 5;
    for (int i = 0; i < 180; ++i) {
        rt.Advance(1.0f / 60);
        freeLowest = std::min(freeLowest, free.TipHeight());
        // The limit acts once the hinge is past it, so the first blow overshoots by about a
        // step's turn; from then on it holds.
        if (i >= 60) limitedLowest = std::min(limitedLowest, limited.TipHeight());
    }
    // Without limits the bar swings down through the vertical, about its pivot.
    EXPECT_LT(freeLowest, 3.05f);
    EXPECT_NEAR(free.bar->transform.TransformPoint({-1, 0, 0}).y, 5.0f, 0.02f);
    // With them it rests on the lower limit, 30 degrees down, though five times its weight
    // pulls at it.
    const float atLimit = 5.0f - 2.0f * std::sin(30 * Math::kDegToRad);
    EXPECT_GT(limitedLowest, atLimit - 0.06f);
    EXPECT_NEAR(limited.TipHeight(), atLimit, 0.06f);
    EXPECT_NEAR(limited.hinge->Angle(), -30.0f, 1.5f);  // a turn clockwise about +Z
    EXPECT_LT(limited.hinge->Separation(), 0.02f);
}

TEST(Joint, BreaksOnlyAboveItsBreakForce) {
    // A 1 kg ball hangs from a fixed point: the joint holds 9.81 N.
    struct Case {
        float breakForce;
        bool breaks;
    };
    for (const Case& c : {Case{30, false}, Case{5, true}}) {
        SCOPED_TRACE(c.breakForce);
        Runtime rt;
        PhysicsBody* ball = Ball(rt, {0, 5, 0});
        auto* joint = ball->GetSceneObject().AddComponent<FixedJoint>();
        joint->SetBreakForce(c.breakForce);
        int breaks = 0;
        joint->Broken.Add([&] { ++breaks; });
        rt.Advance(1.0f);
        EXPECT_EQ(joint->IsBroken(), c.breaks);
        EXPECT_EQ(joint->InSimulation(), !c.breaks);
        EXPECT_EQ(breaks, c.breaks ? 1 : 0);
        const float y = ball->GetTransform().Position().y;
        if (c.breaks)
            EXPECT_LT(y, 1.0f) << "a broken joint lets the ball fall";
        else
            EXPECT_NEAR(y, 5.0f, 0.01f);
    }
}

TEST(Joint, RefusesBadSettingsAndKeepsTheOldOnes) {
    Runtime rt;
    auto* hinge = Ball(rt, {0, 5, 0})->GetSceneObject().AddComponent<HingeJoint>();
    hinge->SetAxis(Vector3::Up());
    hinge->SetAxis(Vector3::Zero());
    hinge->SetBreakForce(-1);
    hinge->SetLimits(20, -20);
    hinge->SetAnchor({NAN, 0, 0});
    EXPECT_EQ(hinge->Axis(), Vector3::Up());
    EXPECT_TRUE(std::isinf(hinge->BreakForce()));
    EXPECT_FALSE(hinge->HasLimits());
    EXPECT_EQ(hinge->Anchor(), Vector3::Zero());
}

// A 1 m limb hanging from a ball by a cone-twist joint at its top end; the ball is held still.
struct Pendulum {
    PhysicsBody* top;
    PhysicsBody* bob;
    ConeTwistJoint* joint;

    explicit Pendulum(Runtime& rt) {
        top = Ball(rt, {0, 5, 0}, 0.2f, "Top");
        top->SetKinematic(true);
        SceneObject* limb = rt.CreateObject("Limb");
        limb->transform.SetPosition({0, 4.5f, 0});
        limb->AddComponent<BoxCollider>(Vector3(0.2f, 1, 0.2f));
        bob = limb->AddComponent<PhysicsBody>();
        joint = limb->AddComponent<ConeTwistJoint>();
        joint->SetConnectedBody(top);
        joint->SetAnchor({0, 0.5f, 0});
        joint->SetAxis(Vector3::Up());
    }
    float Height() const { return bob->GetTransform().Position().y; }
};

TEST(Joint, ABodyOutOfTheWorldTakesItsJointsOutUntilItReturns) {
    Runtime rt;
    Pendulum p(rt);
    rt.Advance(0.5f);
    ASSERT_TRUE(p.joint->InSimulation());
    EXPECT_NEAR(p.Height(), 4.5f, 0.02f);

    p.top->SetEnabled(false);
    rt.Advance(0.2f);
    EXPECT_FALSE(p.joint->InSimulation());
    EXPECT_LT(p.Height(), 4.4f) << "the limb falls while free";

    // Back under its holder, the joint comes back with the rest pose it had.
    p.bob->GetTransform().SetPosition({0, 4.5f, 0});
    p.bob->SetVelocity(Vector3::Zero());
    p.top->SetEnabled(true);
    rt.Advance(0.5f);
    EXPECT_TRUE(p.joint->InSimulation());
    EXPECT_NEAR(p.Height(), 4.5f, 0.02f);
    EXPECT_LT(p.joint->Separation(), 0.02f);
}

TEST(Joint, ADestroyedBodyTakesItsJointsWithIt) {
    for (bool destroyTop : {true, false}) {
        SCOPED_TRACE(destroyTop ? "connected body destroyed" : "own body destroyed");
        Runtime rt;
        Pendulum p(rt);
        rt.Advance(0.2f);
        SceneObject& bob = p.bob->GetSceneObject();
        if (destroyTop)
            rt.Destroy(&p.top->GetSceneObject());
        else
            rt.Destroy(p.bob);
        rt.Advance(0.1f);
        EXPECT_EQ(bob.GetComponent<ConeTwistJoint>(), nullptr);
        rt.Advance(0.5f);  // stepping on without the joint is safe
    }
}

TEST(Joint, AJointToABodyDestroyedBeforeItWasEverBuiltGoesWhenEnabled) {
    Runtime rt;
    Pendulum p(rt);
    p.joint->SetEnabled(false);
    Ref<ConeTwistJoint> joint(p.joint);
    rt.Destroy(&p.top->GetSceneObject());
    rt.Advance(0.1f);
    ASSERT_TRUE(joint);
    joint->SetEnabled(true);
    rt.Advance(0.1f);
    EXPECT_FALSE(joint);
}

TEST(Joint, ConeTwistKeepsItsBodyWithinTheCone) {
    Runtime rt;
    Pendulum p(rt);
    p.joint->SetLimits(20, 10);
    // Push the limb sideways hard; the cone stops it near 20 degrees from the vertical.
    rt.Advance(0.1f);
    p.bob->AddForce({5, 0, 0}, ForceMode::VelocityChange);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        rt.Advance(1.0f / 60);
        const Vector3 arm = p.top->GetTransform().Position() - p.bob->GetTransform().Position();
        widest = std::max(widest, Vector3::Angle(arm, Vector3::Up()));
    }
    // Unlimited, that push would swing it past the horizontal.
    EXPECT_GT(widest, 15.0f);
    EXPECT_LT(widest, 26.0f);
}

}  // namespace
}  // namespace Engine
