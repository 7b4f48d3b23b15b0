// The civilian: wandering the navigation mesh within its radius, the hit and the flight.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/physics/Physics.h"
#include "src/game/enemies/CharacterMovement.h"

namespace {

// Civilians are placed on a small baked floor and stepped at 50 frames a second, and the tests
// read their agent's speed and destination and their animator's triggers. A civilian walks to a
// random point within walkRadius and draws the next one on arrival. OnHit stops it, and
// StartRunning then gives it RunSpeed for three seconds before it goes back to walking. Both the
// mesh and the agent can be absent, and the component has to cope.
constexpr float kFrame = 1.0f / 50;

class CivilianTest : public testing::Test {
  protected:
    CivilianTest() {
        // A 30 x 30 m floor with its top at y = 0.
        Engine::SceneObject* floor = rt.CreateObject("Floor");
        floor->transform.SetPosition({0, -0.5f, 0});
        floor->AddComponent<Engine::BoxCollider>(Engine::Vector3{30, 1, 30});
        // Baking reads the floor's collider, so it has to come after the floor is in place.
        EXPECT_TRUE(rt.Service<Engine::NavigationMesh>().Bake());
    }

    // The settings are made inside Construct, before the first frame starts the component, so the
    // first walk already uses speed 2 and radius 4.
    CharacterMovement& Civilian(const Engine::Vector3& position, bool withAgent = true) {
        auto controller = std::make_shared<Engine::AnimatorController>();
        for (const char* name : {"Walk", "Run", "HitReaction"})
            controller->AddTrigger(name);
        CharacterMovement* civilian = nullptr;
        rt.Construct([&] {
            Engine::SceneObject* object = rt.CreateObject("Civilian");
            object->transform.SetPosition(position);
            if (withAgent)
                object->AddComponent<Engine::NavigationAgent>()->SetStoppingDistance(0.5f);
            object->AddComponent<Engine::Animator>(controller);
            civilian = object->AddComponent<CharacterMovement>();
            civilian->IsCivilian = true;
            civilian->speed = 2;
            civilian->walkRadius = 4;
            civilian->RunSpeed = 6;
        });
        rt.Step(kFrame);
        return *civilian;
    }

    Engine::Runtime rt;
};

TEST_F(CivilianTest, ItWalksFromOneRandomPointWithinItsRadiusToTheNext) {
    CharacterMovement& civilian = Civilian({0, 0, 0});
    ASSERT_TRUE(civilian.agent && civilian.animator);
    EXPECT_TRUE(civilian.animator->GetTrigger("Walk"));
    EXPECT_FLOAT_EQ(civilian.agent->Speed(), 2);
    ASSERT_TRUE(civilian.agent->HasDestination());
    Engine::Vector3 destination = civilian.agent->Destination();
    // The hundredth over the radius of 4 allows for rounding and for the point being snapped to
    // the mesh.
    EXPECT_LE(Engine::Vector3::Distance(destination, {0, 0, 0}), 4.01f);
    int destinations = 1;
    Engine::Vector3 previous = civilian.GetTransform().Position();
    // Thirty seconds. A straight leg of 4 m at 2 m/s takes two, so there is ample time for three
    // destinations.
    for (int frame = 0; frame < 1500; ++frame) {
        rt.Step(kFrame);
        // A changed destination is how the test notices an arrival.
        if (civilian.agent->Destination() != destination) {
            ++destinations;
            destination = civilian.agent->Destination();
            // Drawn round where it stood when it arrived (a frame's walk ago at most).
            EXPECT_LE(Engine::Vector3::Distance(destination, previous), 4.1f);
        }
        // Kept from before the next step, because the new point is drawn during it. One frame's
        // walk is 2 × 0.02 = 0.04 m, which the 4.1 limit above covers.
        previous = civilian.GetTransform().Position();
    }
    EXPECT_GE(destinations, 3) << "it keeps wandering";
}

TEST_F(CivilianTest, AwayFromTheMeshItsDestinationIsTheWorldOrigin) {
    // The floor reaches 15 m each way from the origin, so (100, 0, 100) is far outside it.
    CharacterMovement& civilian = Civilian({100, 0, 100}, false);
    EXPECT_EQ(civilian.RandomNavmeshLocation(), Engine::Vector3::Zero());
    EXPECT_TRUE(civilian.animator->GetTrigger("Walk")) << "without an agent it still animates";
    // The frames after the start must also run without an agent.
    rt.Advance(0.1f, kFrame);
}

TEST_F(CivilianTest, AHitStopsItAndTheFlightLastsThreeSeconds) {
    CharacterMovement& civilian = Civilian({0, 0, 0});
    civilian.OnHit();
    EXPECT_TRUE(civilian.animator->GetTrigger("HitReaction"));
    EXPECT_FLOAT_EQ(civilian.agent->Speed(), 0);

    Engine::LogCapture log;
    // The walk at the start set this trigger; clearing it makes the check at the end prove a new
    // firing.
    civilian.animator->ResetTrigger("Walk");
    civilian.StartRunning();
    EXPECT_TRUE(civilian.animator->GetTrigger("Run"));
    EXPECT_FLOAT_EQ(civilian.agent->Speed(), 6);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, " start Running "));
    // 2.9 and 3.1 s stand on either side of the three-second flight.
    rt.Advance(2.9f, kFrame);
    EXPECT_FLOAT_EQ(civilian.agent->Speed(), 6);
    rt.Advance(0.2f, kFrame);
    EXPECT_FLOAT_EQ(civilian.agent->Speed(), 2);
    EXPECT_TRUE(civilian.animator->GetTrigger("Walk"));
    // The test never resets Run itself; left set, it could send the animator back to running.
    EXPECT_FALSE(civilian.animator->GetTrigger("Run"));
}

}  // namespace
