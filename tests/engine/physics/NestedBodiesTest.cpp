#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

// Three dynamic bodies nested in one another, falling freely side by side: each keeps its
// local pose, since all fall alike. Bodies are added children first, the order in which a
// child would be written back before its parent.
TEST(NestedBodies, KeepTheirRelativePosesThroughAThousandSteps) {
    Runtime rt;
    SceneObject* a = rt.CreateObject("A");
    SceneObject* b = rt.CreateObject("B", a);
    SceneObject* c = rt.CreateObject("C", b);
    a->transform.SetPosition({0, 100, 0});
    b->transform.SetLocalPosition({2, 0, 0});
    c->transform.SetLocalPosition({0, 0, 2});
    c->transform.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    for (SceneObject* object : {c, b, a}) {
        object->AddComponent<SphereCollider>(0.5f);
        object->AddComponent<PhysicsBody>();
    }
    rt.GetTime().fixedDeltaTime = 0.01f;  // a thousand steps, ten seconds of falling
    for (int i = 0; i < 1000; ++i)
        rt.Step(0.01f);

    EXPECT_LT(a->transform.Position().y, -300.0f) << "the bodies should have been falling";
    EXPECT_NEAR(Vector3::Distance(b->transform.LocalPosition(), {2, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(c->transform.LocalPosition(), {0, 0, 2}), 0.0f, 1e-3f);
    EXPECT_LT(Quaternion::Angle(c->transform.LocalRotation(), Quaternion::Euler(0, 30, 0)), 0.1f);
    // And the innermost one is where Bullet has it: a ray finds its sphere.
    const Vector3 centre = c->transform.Position();
    auto hit = rt.Service<PhysicsWorld>().Raycast(centre + Vector3(0, 5, 0), Vector3::Down(), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->Object(), c);
    EXPECT_NEAR(hit->point.y, centre.y + 0.5f, 0.05f);
}

}  // namespace
}  // namespace Engine
