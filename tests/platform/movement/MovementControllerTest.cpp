/*
 * Plays touch input into a simulated scene and checks where the hero ends up, which behaviour
 * drives it and how it falls. The fixture builds the floor, camera, hero and touch controls and
 * steps once, so that all components have started before a test begins. Input goes from the
 * controls to the controller, which lets one driving behaviour at a time move the hero through its
 * mover, or through a physics body if there is no mover. Positions are those of the feet, with the
 * floor's top at y = 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/platform/movement/HeroFixture.h"

namespace Platform::Movement::Testing {
namespace {

// A behaviour that only registers, as the game's powers do.
struct Power : MovementBehaviour {
    // Registration happens at the start of the component, so the controller does not know a newly
    // added one until a frame has been stepped.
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
    // Both overrides are active now, fly below aim. Disabling aim uncovers fly, and revoking fly
    // leaves the default, since aim is still disabled.
    scene.controller->OverrideWithBehaviour(*scene.aim);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.aim);
    scene.aim->SetEnabled(false);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.fly);
    scene.controller->RevokeOverridingBehaviour(*scene.fly);
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.move);
    scene.move->SetEnabled(false);
    // With the default disabled too there is no driver at all, and callers get null.
    EXPECT_EQ(scene.controller->DrivingBehaviour(), nullptr);
}

TEST(MovementController, TheStickWalksTheHeroRelativeToTheCameraAtWalkingSpeed) {
    HeroScene scene;
    scene.Stick(0, 1, 2);
    // Two seconds at walking speed. The tolerance leaves room for the frames in which the stick is
    // pressed and let go.
    EXPECT_NEAR(scene.Feet().z, scene.controller->walkSpeed * 2, 0.15f);
    EXPECT_NEAR(scene.Feet().x, 0, 0.01f);
    EXPECT_NEAR(scene.Feet().y, 0, 0.05f);  // on the floor, not in it
    EXPECT_NEAR(scene.hero->transform.Forward().z, 1, 1e-3);

    // The camera turned to look along +x: "forward" on the stick is +x now.
    scene.camera->transform.SetEulerAngles({0, 90, 0});
    // The hero stays where the last walk left it, so from here on distances are measured from a
    // stored start.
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
    // Standing from y = 0 to 2 and spanning x = -5 to 5, it can be neither stepped over nor passed
    // at the side on a straight run.
    scene.Box("Wall", {0, 1, 6}, {10, 2, 1});  // its face at z = 5.5
    std::string error;
    ASSERT_TRUE(scene.controls.BeginAutomatedHold("Sprint", std::nullopt, error)) << error;
    // The automated hold is busy with the sprint button, so the stick is moved by an injected
    // touch, 150 above the (300, 300) where the fixture places it.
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
    // Held to the end of the test and not let go in between, so what changes below comes from the
    // enabled flags alone.
    scene.controls.BeginAutomatedHold("Joystick", Engine::Vector2{0, 1}, error);
    scene.Step(30);
    // A disabled controller does not even take in the stick's value, whereas with just the move
    // behaviour disabled, further down, only the walking stops.
    EXPECT_EQ(scene.controller->GetV(), 0);
    EXPECT_NEAR(scene.Feet().z, 0, 1e-4);
    // The stick is picked up in the middle of the hold; no new touch is needed.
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
    // The feet start at about 0, so the highest point is the height of the jump itself. Holding
    // the button for all 40 frames must not add to it.
    EXPECT_NEAR(scene.HighestWhileHeld("Jump", 40), scene.move->jumpHeight, 0.15f);
    scene.Step(120);
    EXPECT_NEAR(scene.Feet().y, 0, 0.05f);
}

// Gravity must not depend on anybody driving. Only a hero that is flying with its fly behaviour
// enabled stays up: the fourth row keeps its 3 m, while the fifth, with fly disabled, comes down
// to 0.
TEST(MovementController, AHeroNobodyDrivesStillFallsAndLandsUnlessItFlies) {
    // What the game switches off while a power or an attack moves the hero, and where the hero
    // ends up when switched off 3 m above the floor.
    struct Case {
        const char* what;
        bool controller, move, fly, flying;
        float feet;
    };
    const Case cases[] = {
        {"the controller (an attack, a hit)", false, true, true, false, 0},
        {"the controller and its behaviours (a power)", false, false, false, false, 0},
        {"every behaviour", true, false, false, false, 0},
        {"the controller of a flying hero", false, true, true, true, 3},
        {"the controller and the fly behaviour of a flying hero", false, true, false, true, 0},
    };
    for (const Case& c : cases) {
        HeroScene scene;
        // Before the switches below, because a disabled controller would not react to the button.
        if (c.flying) scene.Tap("Fly");
        scene.hero->transform.SetPosition({0, 3, 0});
        scene.controller->SetEnabled(c.controller);
        scene.move->SetEnabled(c.move);
        scene.fly->SetEnabled(c.fly);
        // Aim has no column of its own and follows move, so that the rows that name every
        // behaviour really switch off all three.
        scene.aim->SetEnabled(c.move);
        scene.Step(120);
        EXPECT_NEAR(scene.Feet().y, c.feet, 0.05f) << c.what;
        if (c.feet == 0) {
            // Asked even where the move behaviour is disabled, so its grounded state has to be
            // kept up without it driving.
            EXPECT_TRUE(scene.move->IsGrounded()) << c.what;
        }
        EXPECT_NEAR(scene.Feet().x, 0, 1e-4) << c.what;
        EXPECT_NEAR(scene.Feet().z, 0, 1e-4) << c.what;
    }
}

TEST(MovementController, SwitchedOffItNeitherJumpsNorWalksButLandsAndComesBack) {
    HeroScene scene;
    // Lets the hero settle, so that the jump check below starts from the floor and not from a
    // fall.
    scene.Step(30);
    ASSERT_TRUE(scene.move->IsGrounded());
    scene.controller->SetEnabled(false);
    EXPECT_LT(scene.HighestWhileHeld("Jump", 40), 0.02f) << "jumped while switched off";
    // Deactivated, the hero is out of the scene and does not fall; back, it does.
    scene.hero->transform.SetPosition({0, 3, 0});
    scene.hero->SetActive(false);
    scene.Step(60);
    // Compared exactly: an inactive hero gets no movement at all, not even one frame of gravity.
    EXPECT_EQ(scene.Feet().y, 3);
    scene.hero->SetActive(true);
    scene.Step(120);
    EXPECT_NEAR(scene.Feet().y, 0, 0.05f);
    // Switched on again, the stick walks it as before.
    scene.controller->SetEnabled(true);
    scene.Stick(0, 1, 1);
    EXPECT_NEAR(scene.Feet().z, scene.controller->walkSpeed, 0.15f);
}

TEST(MovementController, WithoutAMoverTheStickSteersThePhysicsBody) {
    HeroScene scene;
    // Reads the same stick as the fixture's hero. Placed 5 m to the side, it walks parallel to the
    // hero without touching it.
    Engine::SceneObject* runner = scene.runtime.CreateObject("Runner");
    runner->transform.SetPosition({5, 0.01f, 0});
    auto* capsule = runner->AddComponent<Engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    auto* body = runner->AddComponent<Engine::PhysicsBody>();
    // Without this the upright capsule could topple when it is pushed.
    body->SetConstraints(Engine::BodyConstraints::FreezeRotation);
    auto* controller = runner->AddComponent<MovementController>();
    runner->AddComponent<MoveBehaviour>();
    scene.Step();
    // There is no CharacterMover on this object, so the controller falls back to the body.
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
    // One second of flight along a line of sight tilted up by 30 degrees, so half of flySpeed is
    // gained in height.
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
    // Checked after the fixture's first step: the crosshair has been hidden by then without any
    // aiming.
    EXPECT_FALSE(scene.crosshair->ActiveSelf());
    std::string error;
    scene.controls.BeginAutomatedHold("Aim", std::nullopt, error);
    scene.Step(2);
    EXPECT_TRUE(scene.aim->aim);
    EXPECT_TRUE(scene.crosshair->ActiveSelf());
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.aim);
    scene.runtime.Service<Engine::Input>().InjectPointerDown({300, 450}, 3);  // thumb up
    scene.runtime.Advance(1, Touch::Testing::kFrame);
    // One second of full stick while aiming, so the distance equals aimSpeed; walking would give
    // walkSpeed.
    EXPECT_NEAR(scene.Feet().z, scene.aim->aimSpeed, 0.15f);
    scene.controls.EndAutomatedHold();
    scene.Step(2);
    EXPECT_FALSE(scene.aim->aim);
    EXPECT_FALSE(scene.crosshair->ActiveSelf());
    // Letting go of the button withdraws the override, so the default drives again.
    EXPECT_EQ(scene.controller->DrivingBehaviour(), scene.move);
}

}  // namespace
}  // namespace Platform::Movement::Testing
