#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/platform/movement/HeroFixture.h"

namespace Platform::Movement::Testing {
namespace {

// A behaviour that only registers, as the game's powers do.
struct Power : MovementBehaviour {
    void Start() override { Register(); }
};

TEST(MovementController, BehavioursRegisterWhenTheyStartAndMoveDrivesByDefault) {
    HeroScene scene;
    Power* power = scene.hero->AddComponent<Power>();
    scene.Step();
    EXPECT_EQ(power->Controller(), scene.controller);
    EXPECT_EQ(scene.controller->GetBehaviour<MoveBehaviour>(), scene.move);
    EXPECT_EQ(scene.controller->GetBehaviour<FlyBehaviour>(), scene.fly);
    EXPECT_EQ(scene.controller->GetBehaviour<AimBehaviour>(), scene.aim);
    EXPECT_EQ(scene.controller->GetBehaviour<Power>(), power);
    EXPECT_EQ(scene.controller->Behaviours().size(), 4u);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.move);
    // The most recent enabled override drives; a disabled one is passed over.
    scene.controller->OverrideWithBehaviour(*scene.fly);
    scene.controller->OverrideWithBehaviour(*scene.aim);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.aim);
    scene.aim->SetEnabled(false);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.fly);
    scene.controller->RevokeOverridingBehaviour(*scene.fly);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.move);
    scene.move->SetEnabled(false);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), nullptr);
}

TEST(MovementController, TheStickWalksTheHeroRelativeToTheCameraAtWalkingSpeed) {
    HeroScene scene;
    scene.Stick(0, 1, 2);
    EXPECT_NEAR(scene.Feet().z, scene.controller->walkSpeed * 2, 0.15f);
    EXPECT_NEAR(scene.Feet().x, 0, 0.01f);
    EXPECT_NEAR(scene.Feet().y, 0, 0.05f);  // on the floor, not in it
    EXPECT_NEAR(scene.hero->transform.Forward().z, 1, 1e-3);

    // The camera turned to look along +x: "forward" on the stick is +x now.
    scene.camera->transform.SetEulerAngles({0, 90, 0});
    const float x0 = scene.Feet().x;
    scene.Stick(0, 1, 1);
    EXPECT_NEAR(scene.Feet().x - x0, scene.controller->walkSpeed, 0.15f);
    EXPECT_NEAR(scene.hero->transform.Forward().x, 1, 1e-3);
    // Right on the stick is the camera's right (-z when it looks along +x).
    const float z0 = scene.Feet().z;
    scene.Stick(1, 0, 0.5f);
    EXPECT_NEAR(scene.Feet().z - z0, -scene.controller->walkSpeed * 0.5f, 0.15f);
}

TEST(MovementController, SprintingIsFasterAndAWallStopsTheHero) {
    HeroScene scene;
    scene.Box("Wall", {0, 1, 6}, {10, 2, 1});  // its face at z = 5.5
    std::string error;
    ASSERT_TRUE(scene.controls.BeginAutomatedHold("Sprint", std::nullopt, error)) << error;
    scene.runtime.Service<Engine::Input>().InjectPointerDown({300, 450}, 3);  // thumb up
    scene.Step(31);
    EXPECT_NEAR(scene.Feet().z, scene.controller->sprintSpeed * 0.5f, 0.3f);
    scene.Step(120);
    EXPECT_NEAR(scene.Feet().z, 5.5f - 0.5f, 0.05f);  // the capsule's radius from the face
}

TEST(MovementController, ADisabledControllerOrMoveBehaviourLeavesTheStickAlone) {
    HeroScene scene;
    scene.controller->SetEnabled(false);
    std::string error;
    scene.controls.BeginAutomatedHold("Joystick", Engine::Vector2{0, 1}, error);
    scene.Step(30);
    EXPECT_EQ(scene.controller->GetV(), 0);
    EXPECT_NEAR(scene.Feet().z, 0, 1e-4);
    scene.controller->SetEnabled(true);
    scene.Step(30);
    EXPECT_EQ(scene.controller->GetV(), 1);
    EXPECT_GT(scene.Feet().z, 1.5f);
    const float z = scene.Feet().z;
    scene.move->SetEnabled(false);
    scene.Step(30);
    EXPECT_NEAR(scene.Feet().z, z, 1e-4);
}

TEST(MovementController, FallsOntoTheFloorAndJumps) {
    HeroScene scene;
    scene.hero->transform.SetPosition({0, 3, 0});
    scene.Step(120);
    EXPECT_NEAR(scene.Feet().y, 0, 0.05f);
    EXPECT_TRUE(scene.move->IsGrounded());
    std::string error;
    scene.controls.BeginAutomatedHold("Jump", std::nullopt, error);
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        scene.Step();
        highest = std::max(highest, scene.Feet().y);
    }
    scene.controls.EndAutomatedHold();
    EXPECT_NEAR(highest, scene.move->jumpHeight, 0.15f);
    scene.Step(120);
    EXPECT_NEAR(scene.Feet().y, 0, 0.05f);
}

TEST(MovementController, WithoutAMoverTheStickSteersThePhysicsBody) {
    HeroScene scene;
    Engine::SceneObject* runner = scene.runtime.CreateObject("Runner");
    runner->transform.SetPosition({5, 0.01f, 0});
    auto* capsule = runner->AddComponent<Engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    auto* body = runner->AddComponent<Engine::PhysicsBody>();
    body->SetConstraints(Engine::BodyConstraints::FreezeRotation);
    auto* controller = runner->AddComponent<MovementController>();
    runner->AddComponent<MoveBehaviour>();
    scene.Step();
    EXPECT_EQ(controller->GetMover(), nullptr);
    EXPECT_EQ(controller->GetBody(), body);
    scene.Stick(0, 1, 1);
    EXPECT_NEAR(runner->transform.Position().z, controller->walkSpeed, 0.3f);
    EXPECT_NEAR(runner->transform.Position().x, 5, 0.05f);
    // The body keeps its own gravity and stands on the floor.
    EXPECT_NEAR(runner->transform.Position().y, 0, 0.1f);
}

TEST(MovementController, FlyTakesOffWhereTheCameraLooksAndLandsOnTheNextClick) {
    HeroScene scene;
    scene.camera->transform.SetEulerAngles({-30, 0, 0});  // looking up and forward
    scene.Tap("Fly");
    EXPECT_TRUE(scene.fly->IsFlying());
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.fly);
    scene.Stick(0, 1, 1);
    EXPECT_NEAR(scene.Feet().y, scene.fly->flySpeed * 0.5f, 0.3f);  // sin 30°
    scene.Step(60);
    EXPECT_NEAR(scene.Feet().y, scene.fly->flySpeed * 0.5f, 0.3f);  // no gravity in the air
    scene.Tap("Fly");
    EXPECT_FALSE(scene.fly->IsFlying());
    scene.Step(120);
    EXPECT_NEAR(scene.Feet().y, 0, 0.05f);
}

TEST(MovementController, AimingRaisesTheFlagShowsTheCrosshairAndSlowsTheHero) {
    HeroScene scene;
    EXPECT_FALSE(scene.crosshair->ActiveSelf());
    std::string error;
    scene.controls.BeginAutomatedHold("Aim", std::nullopt, error);
    scene.Step(2);
    EXPECT_TRUE(scene.aim->aim);
    EXPECT_TRUE(scene.crosshair->ActiveSelf());
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.aim);
    scene.runtime.Service<Engine::Input>().InjectPointerDown({300, 450}, 3);  // thumb up
    scene.runtime.Advance(1, Touch::Testing::kFrame);
    EXPECT_NEAR(scene.Feet().z, scene.aim->aimSpeed, 0.15f);
    scene.controls.EndAutomatedHold();
    scene.Step(2);
    EXPECT_FALSE(scene.aim->aim);
    EXPECT_FALSE(scene.crosshair->ActiveSelf());
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.move);
}

}  // namespace
}  // namespace Platform::Movement::Testing
