#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsBody.h"
#include "platform/traffic/RoadLoop.h"
#include "platform/traffic/TrafficLoop.h"
#include "platform/traffic/TrafficVehicle.h"

namespace Platform::Traffic {
namespace {

using Engine::Vector3;

constexpr float kFrame = 1.0f / 60;

// A square of 40 m sides, driven anticlockwise seen from above: 160 m around.
std::vector<Vector3> Square() {
    return {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};
}

TEST(RoadLoop, MeasuresWrapsAndFindsTheNearestPoint) {
    const RoadLoop road(Square());
    EXPECT_FLOAT_EQ(road.Length(), 160);
    struct Case {
        float distance;
        Vector3 point;
        Vector3 direction;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {1, 0, 0}},     {10, {10, 0, 0}, {1, 0, 0}},  {50, {40, 0, 10}, {0, 0, 1}},
        {150, {0, 0, 10}, {0, 0, -1}}, {170, {10, 0, 0}, {1, 0, 0}}, {-10, {0, 0, 10}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(road.PointAt(c.distance), c.point) << c.distance;
        EXPECT_EQ(road.DirectionAt(c.distance), c.direction) << c.distance;
    }
    EXPECT_FLOAT_EQ(road.NearestDistance({20, 5, -3}), 20);
    EXPECT_FLOAT_EQ(road.NearestDistance({45, 0, 30}), 70);
    EXPECT_FLOAT_EQ(road.Ahead(150, 10), 20);
    EXPECT_FLOAT_EQ(road.Ahead(10, 150), 140);
    // Repeated and closing points are dropped; too few points make an empty loop.
    EXPECT_FLOAT_EQ(RoadLoop({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}}).Length(), 20);
    const RoadLoop single({{3, 0, 3}});
    EXPECT_EQ(single.Length(), 0);
    EXPECT_EQ(single.PointAt(12), (Vector3{3, 0, 3}));
    EXPECT_EQ(RoadLoop().PointAt(5), Vector3::Zero());
    EXPECT_EQ(RoadLoop(Square()).Wrap(NAN), 0);
}

struct TrafficScene {
    Engine::Runtime runtime;
    TrafficLoop* loop = MakeLoop();

    TrafficLoop* MakeLoop() {
        auto* made = runtime.CreateObject("Loop")->AddComponent<TrafficLoop>();
        made->SetPoints(Square());
        return made;
    }
    TrafficVehicle* Car(const char* name, float along, float speed) {
        TrafficVehicle* car = nullptr;
        runtime.Construct([&] {
            Engine::SceneObject* object = runtime.CreateObject(name);
            object->transform.SetPosition(loop->Road().PointAt(along));
            car = object->AddComponent<TrafficVehicle>();
            car->loop = loop;
            car->speed = speed;
        });
        return car;
    }
    void Run(float seconds) { runtime.Advance(seconds, kFrame); }
    // A 2 m tall character whose feet are at `feet`.
    Engine::SceneObject* Character(Vector3 feet) {
        Engine::SceneObject* hero = runtime.CreateObject("Hero");
        hero->transform.SetPosition(feet);
        hero->AddComponent<Engine::CharacterMover>()->SetCenter({0, 1, 0});
        return hero;
    }
};

TEST(Traffic, AVehicleDrivesItsLoopAtItsAuthoredSpeed) {
    TrafficScene scene;
    TrafficVehicle* car = scene.Car("Taxi", 10, 12);
    TrafficVehicle* bus = scene.Car("Bus", 90, 0);  // the loop's 10 m/s
    scene.Run(2);
    EXPECT_NEAR(car->DistanceAlong(), 10 + 24, 0.3f);
    EXPECT_NEAR(bus->DistanceAlong(), 90 + 20, 0.3f);
    EXPECT_NEAR(car->GetTransform().Position().x, 34, 0.3f);
    EXPECT_NEAR(car->GetTransform().Forward().x, 1, 1e-4);
    // Round the corner and on along the next side.
    scene.Run(1);
    EXPECT_NEAR(car->GetTransform().Position().x, 40, 1e-3);
    EXPECT_NEAR(car->GetTransform().Position().z, 6, 0.3f);
    EXPECT_NEAR(car->GetTransform().Forward().z, 1, 1e-4);
}

TEST(Traffic, TwoVehiclesOnOneLoopKeepTheirDistance) {
    TrafficScene scene;
    TrafficVehicle* slow = scene.Car("Truck", 30, 5);
    TrafficVehicle* fast = scene.Car("Sports", 0, 20);
    float closest = INFINITY;
    for (int frame = 0; frame < 600; ++frame) {
        scene.runtime.Step(kFrame);
        closest = std::min(closest,
                           scene.loop->Road().Ahead(fast->DistanceAlong(), slow->DistanceAlong()));
    }
    // The fast one caught up, never closer than the safe distance, and never passed; it follows
    // at the safe distance plus what the truck drives in a frame, since gaps are measured where
    // everyone stood when the frame began.
    EXPECT_GE(closest, scene.loop->safeDistance - 1e-3f);
    EXPECT_NEAR(closest, scene.loop->safeDistance + 5 * kFrame, 0.01f);
    EXPECT_NEAR(fast->CurrentSpeed(), 5, 0.05f);
    EXPECT_NEAR(slow->DistanceAlong(), scene.loop->Road().Wrap(30 + 50), 0.3f);
}

TEST(Traffic, ASwitchedOffVehicleStopsAndResumesFromTheNearestPointOfItsLoop) {
    TrafficScene scene;
    TrafficVehicle* car = scene.Car("Taxi", 0, 10);
    scene.Run(1);
    car->SetEnabled(false);
    const Vector3 stopped = car->GetTransform().Position();
    scene.Run(2);
    EXPECT_EQ(car->GetTransform().Position(), stopped);
    // Carried off and dropped beside the far side of the square.
    car->GetTransform().SetPosition({43, 6, 25});
    car->SetEnabled(true);
    scene.runtime.Step(kFrame);
    EXPECT_NEAR(car->DistanceAlong(), 65, 0.1f);
    EXPECT_NEAR(car->GetTransform().Position().x, 40, 1e-3);
    EXPECT_NEAR(car->GetTransform().Position().y, 0, 1e-3);
    // From a stop it pulls away, then cruises again.
    EXPECT_LT(car->CurrentSpeed(), 1);
    scene.Run(3);
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 10);
}

TEST(Traffic, WhenTheVehicleAheadIsDestroyedOrLiftedTheOneBehindDrivesOn) {
    TrafficScene scene;
    // Blocked: a parked car (speed 0.01) with a taxi queued behind it.
    TrafficVehicle* parked = scene.Car("Parked", 20, 0.01f);
    TrafficVehicle* taxi = scene.Car("Taxi", 0, 10);
    scene.Run(3);
    EXPECT_NEAR(taxi->CurrentSpeed(), 0.01f, 0.01f);
    // A power lifts the parked car: its body turns dynamic and it leaves the road.
    auto* body = parked->GetSceneObject().AddComponent<Engine::PhysicsBody>();
    parked->GetSceneObject().AddComponent<Engine::BoxCollider>();
    body->SetUseGravity(false);
    EXPECT_FALSE(parked->IsDriven());
    scene.Run(1);
    EXPECT_GT(taxi->CurrentSpeed(), 5);
    // Set down again (kinematic) just ahead of the taxi: it rejoins, and the taxi waits behind
    // it rather than closing in.
    body->SetKinematic(true);
    EXPECT_TRUE(parked->IsDriven());
    scene.runtime.Step(kFrame);
    const float gap = scene.loop->Road().Ahead(taxi->DistanceAlong(), parked->DistanceAlong());
    EXPECT_LT(gap, 20);
    scene.Run(3);
    EXPECT_GE(scene.loop->Road().Ahead(taxi->DistanceAlong(), parked->DistanceAlong()),
              gap - 1e-3f);
    EXPECT_LT(taxi->CurrentSpeed(), 0.05f);
    scene.runtime.Destroy(&parked->GetSceneObject());
    scene.Run(1);
    EXPECT_GT(taxi->CurrentSpeed(), 5);
    EXPECT_EQ(scene.loop->Vehicles().size(), 1u);
}

TEST(Traffic, AVehicleBrakesAndStopsShortOfAHeroInItsLaneAndDrivesOnWhenItHasGone) {
    TrafficScene scene;
    TrafficVehicle* car = scene.Car("Taxi", 0, 10);
    Engine::SceneObject* hero = scene.Character({30, 0, 0.5f});
    const float stop = 30 - scene.loop->characterGap;
    float furthest = 0;
    int braking = 0;
    float previous = car->CurrentSpeed();
    for (int frame = 0; frame < 300; ++frame) {
        scene.runtime.Step(kFrame);
        furthest = std::max(furthest, car->DistanceAlong());
        // Slowing down over many frames, not stopping dead.
        if (car->CurrentSpeed() < previous - 1e-4f) ++braking;
        previous = car->CurrentSpeed();
    }
    EXPECT_LE(furthest, stop + 1e-3f);
    EXPECT_NEAR(car->DistanceAlong(), stop, 0.05f);
    EXPECT_LT(car->CurrentSpeed(), 0.01f);
    EXPECT_GT(braking, 30);
    // The hero walks off the road: the taxi pulls away and cruises again.
    scene.runtime.Destroy(hero);
    scene.Run(3);
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 10);
    EXPECT_GT(car->DistanceAlong(), 40);
}

TEST(Traffic, OnlyCharactersInTheLaneAheadStopAVehicle) {
    struct Case {
        const char* where;
        Vector3 feet;
        bool stops;
    };
    const Case cases[] = {
        {"in the lane", {30, 0, -1.5f}, true},
        {"in mid-jump over the lane", {30, 0.8f, 0}, true},
        {"on the pavement", {30, 0, 3}, false},
        {"flying over the lane", {30, 4, 0}, false},
        {"behind the vehicle", {5, 0, 0}, false},
    };
    for (const Case& c : cases) {
        TrafficScene scene;
        TrafficVehicle* car = scene.Car("Taxi", 10, 10);
        Engine::SceneObject* hero = scene.Character(c.feet);
        scene.Run(2.5f);
        if (c.stops) {
            EXPECT_NEAR(car->DistanceAlong(), 30 - scene.loop->characterGap, 0.05f) << c.where;
        } else {
            EXPECT_NEAR(car->DistanceAlong(), 35, 0.3f) << c.where;
        }
        // A switched-off mover is no one standing there.
        hero->GetComponent<Engine::CharacterMover>()->SetEnabled(false);
        scene.Run(1);
        EXPECT_GT(car->CurrentSpeed(), 5) << c.where;
    }
}

}  // namespace
}  // namespace Platform::Traffic
