// The knock-over prop of the targeting power.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "src/game/enemies/AutoTargets.h"

namespace {

// The prop starts as a kinematic trigger without gravity, and TakeDamage turns it into a loose
// solid body thrown along its own axes. It needs a frame first, since the body reference is filled
// when the prop starts. The second test leaves out the body and the collider.
TEST(AutoTargets, AHitLoosensThePropAndThrowsItUpAndBackInItsOwnAxes) {
    Engine::Runtime rt;
    AutoTargets* prop = nullptr;
    Engine::BoxCollider* box = nullptr;
    rt.Construct([&] {
        Engine::SceneObject* object = rt.CreateObject("Bin");
        object->SetTag("Targets");
        object->transform.SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        auto* body = object->AddComponent<Engine::PhysicsBody>();
        body->SetKinematic(true);
        body->SetUseGravity(false);
        box = object->AddComponent<Engine::BoxCollider>();
        box->SetTrigger(true);
        prop = object->AddComponent<AutoTargets>();
    });
    rt.Step(0.02f);
    ASSERT_TRUE(prop->rb);
    EXPECT_FALSE(prop->IsDestoried);
    prop->TakeDamage();
    EXPECT_TRUE(prop->IsDestoried);
    EXPECT_FALSE(prop->rb->IsKinematic());
    EXPECT_FALSE(box->IsTrigger());
    // (0, 10, -10) turned 90 degrees about up: backwards is -x.
    const Engine::Vector3 velocity = prop->rb->Velocity();
    EXPECT_NEAR(velocity.x, -10, 1e-3f);
    EXPECT_NEAR(velocity.y, 10, 1e-3f);
    EXPECT_NEAR(velocity.z, 0, 1e-3f);
}

// Marking the prop does not depend on the physics parts, so the flag must be set even when there
// is nothing to loosen or throw.
TEST(AutoTargets, APropWithoutBodyOrColliderIsStillMarkedKnockedOver) {
    Engine::Runtime rt;
    auto* prop = rt.CreateObject("Sign")->AddComponent<AutoTargets>();
    rt.Step(0.02f);
    prop->TakeDamage();
    EXPECT_TRUE(prop->IsDestoried);
}

}  // namespace
