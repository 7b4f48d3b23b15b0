/*
 * Checks that a CharacterMover goes where its caller sends it, stops at or slides along what is
 * solid, and is seen by the rest of the physics world. Each test builds a Runtime of its own, so
 * no objects carry over from one to the next. Character makes the mover and Walk drives it, one
 * Move and then one Advance per frame, while some tests call Move once and read the transform
 * straight after. The mover gets no gravity of its own here: height changes only by what a test
 * passes to Move.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

using Testing::Ball;
using Testing::EventLog;
using Testing::Floor;
using Testing::StaticBox;

// A 2 m tall mover of radius 0.5 whose feet are at its object's origin.
CharacterMover* Character(Runtime& rt, const Vector3& feet) {
    SceneObject* object = rt.CreateObject("Character");
    object->transform.SetPosition(feet);
    auto* mover = object->AddComponent<CharacterMover>();
    mover->SetCenter({0, 1, 0});
    return mover;
}

// Moves by `step` once per frame for `frames` frames.
void Walk(Runtime& rt, CharacterMover& mover, const Vector3& step, int frames) {
    for (int i = 0; i < frames; ++i) {
        // One Move per 1/60 s frame makes the expected speed `step` times 60, and the total asked
        // for `step` times `frames`.
        mover.Move(step);
        rt.Advance(1.0f / 60);
    }
}

TEST(CharacterMover, MovesByItsDisplacementAndReportsItsVelocity) {
    Runtime rt;
    Floor(rt);
    CharacterMover* mover = Character(rt, {0, 0.02f, 0});
    rt.Advance(1.0f / 60);
    // 20 moves of 0.05 m add up to 1 m, and 0.05 m per 1/60 s frame is 3 m/s. The feet start 0.02
    // m above the floor and must still be there afterwards.
    Walk(rt, *mover, {0.05f, 0, 0}, 20);
    EXPECT_NEAR(mover->GetTransform().Position().x, 1.0f, 0.01f);
    EXPECT_NEAR(mover->GetTransform().Position().y, 0.02f, 0.01f);
    EXPECT_NEAR(mover->Velocity().x, 0.05f * 60, 0.1f);
}

TEST(CharacterMover, StopsAtAWallAndSlidesAlongIt) {
    Runtime rt;
    Floor(rt);
    StaticBox(rt, {3, 1, 0}, {1, 2, 10}, 0, "Wall");  // its face at x = 2.5
    CharacterMover* mover = Character(rt, {0, 0.02f, 0});
    rt.Advance(1.0f / 60);
    // Asks for 6 m in all, far more than there is room for. The wall's face at 2.5 less the radius
    // of 0.5 leaves the centre at about x = 2.0, hence the bound of 2.01.
    Walk(rt, *mover, {0.1f, 0, 0}, 60);
    const float x = mover->GetTransform().Position().x;
    EXPECT_LT(x, 2.01f);
    EXPECT_GT(x, 1.7f);
    // Velocity reports the motion achieved: the steps still ask for 6 m/s here, but the wall lets
    // almost none of it through.
    EXPECT_LT(mover->Velocity().Magnitude(), 0.5f);
    // Pushing into the wall at an angle keeps the part along it.
    Walk(rt, *mover, {0.1f, 0, 0.1f}, 30);
    EXPECT_LT(mover->GetTransform().Position().x, 2.01f);
    // The 30 moves ask for 3 m along Z, and the wall reaches to z = 5, so the mover is still
    // beside it at the end. The bound of 2 m leaves room for some loss while sliding.
    EXPECT_GT(mover->GetTransform().Position().z, 2.0f);
}

TEST(CharacterMover, OneLongMoveStopsAtTheFirstWallOnItsWay) {
    Runtime rt;
    Floor(rt);
    StaticBox(rt, {3, 1, 0}, {0.2f, 2, 4}, 0, "Thin wall");  // its near face at x = 2.9
    StaticBox(rt, {6, 1, 0}, {0.2f, 2, 4}, 0, "Far wall");
    CharacterMover* mover = Character(rt, {0, 0.02f, 0});
    rt.Advance(1.0f / 60);
    // The end point lies beyond both walls, so testing only the destination would find nothing in
    // the way. The whole path has to be swept: 2.9 less the radius of 0.5 gives 2.4.
    mover->Move({9, 0, 0});
    EXPECT_NEAR(mover->GetTransform().Position().x, 2.4f, 0.02f);
}

TEST(CharacterMover, ItStepsOutOfWhatItWasPutInto) {
    Runtime rt;
    Floor(rt);
    StaticBox(rt, {0, 1, 0}, {2, 2, 2}, 0, "Crate");          // spans x, z in -1..1
    CharacterMover* mover = Character(rt, {1.3f, 0.02f, 0});  // 0.2 m into the crate's side
    rt.Advance(1.0f / 60);
    // The move asks for nothing along X, so any change there comes from being pushed out. The
    // crate's side at x = 1 plus the radius puts the centre at 1.5. The unchanged height shows
    // that the way out was sideways and not up onto the crate.
    mover->Move({0, 0, 0.1f});
    const Vector3 feet = mover->GetTransform().Position();
    EXPECT_GE(feet.x, 1.49f);
    EXPECT_LT(feet.x, 1.6f);
    EXPECT_NEAR(feet.z, 0.1f, 0.01f);
    EXPECT_NEAR(feet.y, 0.02f, 0.01f);
}

TEST(CharacterMover, WhatItCarriesDoesNotStopIt) {
    Runtime rt;
    Floor(rt);
    CharacterMover* mover = Character(rt, {0, 0.02f, 0});
    SceneObject* shield = rt.CreateObject("Shield", &mover->GetSceneObject());
    // The shield spans x from 0.7 to 0.9, just ahead of the mover's own front at 0.5 and in its
    // direction of travel. If it counted as an obstacle, the walk would not reach the full 10 x
    // 0.1 = 1 m.
    shield->transform.SetLocalPosition({0.8f, 1, 0});
    shield->AddComponent<BoxCollider>(Vector3(0.2f, 1, 1));
    rt.Advance(1.0f / 60);
    Walk(rt, *mover, {0.1f, 0, 0}, 10);
    EXPECT_NEAR(mover->GetTransform().Position().x, 1.0f, 0.01f);
}

TEST(CharacterMover, GravityAddedByTheCallerLandsItOnTheFloor) {
    Runtime rt;
    Floor(rt);
    CharacterMover* mover = Character(rt, {0, 3, 0});
    rt.Advance(1.0f / 60);
    // 60 steps of 0.15 m ask for 9 m of descent from a height of 3 m, so the floor must absorb the
    // rest.
    Walk(rt, *mover, {0, -0.15f, 0}, 60);
    const float feet = mover->GetTransform().Position().y;
    EXPECT_GT(feet, -0.01f);
    EXPECT_LT(feet, 0.2f);
}

TEST(CharacterMover, DynamicBodiesBounceOffIt) {
    Runtime rt;
    rt.Service<PhysicsWorld>().SetGravity(Vector3::Zero());
    Character(rt, {0, 0, 0});
    PhysicsBody* ball = Ball(rt, {-4, 1, 0}, 0.3f);
    // Without a collision the ball would be at x = 4 after one second. It touches the mover when
    // its centre is at -0.8, the two radii of 0.5 and 0.3 added up, so it must end on the near
    // side.
    ball->SetVelocity({8, 0, 0});
    rt.Advance(1.0f);
    EXPECT_LT(ball->GetTransform().Position().x, -0.5f);
}

TEST(CharacterMover, TriggersSeeItAndDoNotStopIt) {
    Runtime rt;
    std::vector<std::string> lines;
    Floor(rt);
    SceneObject* zone = StaticBox(rt, {2, 1, 0}, {1, 2, 4}, 0, "Zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<EventLog>(&lines);
    CharacterMover* mover = Character(rt, {0, 0.02f, 0});
    // A trigger the character carries does not get in its own way.
    SceneObject* fist = rt.CreateObject("Fist", &mover->GetSceneObject());
    fist->transform.SetLocalPosition({0.6f, 1, 0});
    fist->AddComponent<SphereCollider>(0.3f)->SetTrigger(true);
    rt.Advance(1.0f / 60);
    // The walk covers 4 m and the zone spans x from 1.5 to 2.5, so the mover enters it and is
    // clear of it again by the end. That gives one begin and one end.
    Walk(rt, *mover, {0.1f, 0, 0}, 40);
    EXPECT_GT(mover->GetTransform().Position().x, 3.9f);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "trigger-begin Zone Character"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "trigger-end Zone Character"), 1);
}

TEST(CharacterMover, SwitchedOffItLeavesTheWorldAndRefusesToMove) {
    Runtime rt;
    CharacterMover* mover = Character(rt, {0, 0, 0});
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    std::array<Collider*, 2> results{};
    // No Advance has run yet: the mover can be found by queries as soon as it is added, and is
    // gone from them as soon as it is switched off.
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 0.1f, results), 1u);
    mover->SetEnabled(false);
    EXPECT_EQ(world.OverlapSphere({0, 1, 0}, 0.1f, results), 0u);
    LogCapture log;
    mover->Move({1, 0, 0});
    EXPECT_EQ(mover->GetTransform().Position(), Vector3::Zero());
    EXPECT_EQ(mover->Velocity(), Vector3::Zero());
    EXPECT_EQ(log.Count(LogLevel::Warning, "is switched off or inactive; it did not move"), 1);
    mover->SetEnabled(true);
    // Works at once after switching on, with no step between. The refused move was dropped and not
    // saved up, or x would be 2.
    mover->Move({1, 0, 0});
    EXPECT_NEAR(mover->GetTransform().Position().x, 1.0f, 1e-4f);
}

TEST(CharacterMover, TheWorldListsTheMoversInItInTheOrderTheyCameIn) {
    Runtime rt;
    Floor(rt);
    CharacterMover* hero = Character(rt, {0, 0, 0});
    CharacterMover* civilian = Character(rt, {5, 0, 0});
    CharacterMover* robot = Character(rt, {-5, 0, 0});
    const PhysicsWorld& world = rt.Service<PhysicsWorld>();
    // Asks the world afresh on each call, so every expectation below sees the list as it is at
    // that moment.
    const auto listed = [&] {
        std::vector<const CharacterMover*> movers;
        world.ForEachCharacterMover([&](const CharacterMover& m) { movers.push_back(&m); });
        return movers;
    };
    using List = std::vector<const CharacterMover*>;
    EXPECT_EQ(listed(), (List{hero, civilian, robot})) << "the floor is no mover";
    // Switched off, deactivated or destroyed, a mover is not listed; back on, it comes last.
    hero->SetEnabled(false);
    civilian->GetSceneObject().SetActive(false);
    EXPECT_EQ(listed(), (List{robot}));
    // Coming back counts as a new arrival: hero was first before and now stands behind robot,
    // which never left.
    hero->SetEnabled(true);
    EXPECT_EQ(listed(), (List{robot, hero}));
    rt.DestroyNow(&robot->GetSceneObject());
    EXPECT_EQ(listed(), (List{hero}));
}

TEST(CharacterMover, ATeleportByCodeIsWhereTheNextMoveStarts) {
    Runtime rt;
    CharacterMover* mover = Character(rt, {0, 0, 0});
    mover->GetTransform().SetPosition({10, 0, 10});
    // No step runs between the teleport and this move, so the mover must start from the transform,
    // 10 + 1 = 11, and not from where physics last had it.
    mover->Move({1, 0, 0});
    EXPECT_NEAR(mover->GetTransform().Position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(mover->GetTransform().Position().z, 10.0f, 1e-4f);
    rt.Advance(0.1f);
    // The ray falls from y = 5 onto the 2 m tall mover, showing that the collider in the world
    // followed the transform. The hit is compared with the mover itself, since a CharacterMover is
    // its own collider.
    auto hit = rt.Service<PhysicsWorld>().Raycast({11, 5, 10}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, mover);
}

}  // namespace
}  // namespace Engine
