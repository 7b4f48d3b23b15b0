// The dead soldier's ragdoll: its push, its rest, its colliders off and its removal.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "src/game/enemies/RagdollsOff.h"

namespace {

constexpr float kFrame = 1.0f / 50;

TEST(RagdollsOff, PushedBackAtStartCollidersOffAfterTenSecondsGoneFiveLater) {
    Engine::Runtime rt;
    RagdollsOff* ragdoll = nullptr;
    Engine::Ref<Engine::BoxCollider> box;
    Engine::Ref<Engine::CapsuleCollider> capsule;
    Engine::Ref<Engine::SphereCollider> sphere;
    // Building the hierarchy inside Construct lets the spine be assigned before the component
    // starts, because the start already pushes that body.
    rt.Construct([&] {
        Engine::SceneObject* root = rt.CreateObject("Ragdoll");
        root->transform.SetRotation(Engine::Quaternion::Euler(0, 90, 0));
        Engine::SceneObject* spine = rt.CreateObject("Spine", root);
        auto* body = spine->AddComponent<Engine::PhysicsBody>();
        // Without gravity the push is the one thing that moves the body, so the y velocity can be
        // expected to stay at 0.
        body->SetUseGravity(false);
        capsule = spine->AddComponent<Engine::CapsuleCollider>();
        Engine::SceneObject* arm = rt.CreateObject("Arm", spine);
        arm->transform.SetLocalPosition({2, 0, 0});
        box = arm->AddComponent<Engine::BoxCollider>();
        Engine::SceneObject* head = rt.CreateObject("Head", spine);
        head->transform.SetLocalPosition({0, 2, 0});
        sphere = head->AddComponent<Engine::SphereCollider>();
        ragdoll = root->AddComponent<RagdollsOff>();
        ragdoll->spine = body;
    });
    // Taken while the ragdoll lives: the last checks run after its removal, when the raw ragdoll
    // pointer may no longer be used but a Ref can still be asked.
    Engine::Ref<Engine::SceneObject> object = &ragdoll->GetSceneObject();
    rt.Step(kFrame);
    // Backwards from a ragdoll facing +x: 10 x one frame's time along -x.
    const Engine::Vector3 push = ragdoll->spine->Velocity();
    // With a frame of 0.02 s this expects an x velocity of -0.2.
    EXPECT_NEAR(push.x, -10 * kFrame, 1e-3f);
    EXPECT_NEAR(push.y, 0, 1e-3f);
    EXPECT_NEAR(push.z, 0, 1e-3f);
    EXPECT_EQ(ragdoll->boxColliders.size(), 1u);
    EXPECT_EQ(ragdoll->capsuleColliders.size(), 1u);
    EXPECT_EQ(ragdoll->sphereColliders.size(), 1u);

    // One frame has already run, so this reaches 9.92 s, just short of ten; the next advance ends
    // at 10.12 s.
    rt.Advance(9.9f, kFrame);
    EXPECT_TRUE(box->Enabled() && capsule->Enabled() && sphere->Enabled());
    rt.Advance(0.2f, kFrame);
    EXPECT_FALSE(box->Enabled() || capsule->Enabled() || sphere->Enabled());
    // Now at 14.92 s, with the object still there; the final 0.2 s passes the fifteen-second mark.
    rt.Advance(4.8f, kFrame);
    EXPECT_TRUE(object);
    rt.Advance(0.2f, kFrame);
    EXPECT_FALSE(object);
}

}  // namespace
