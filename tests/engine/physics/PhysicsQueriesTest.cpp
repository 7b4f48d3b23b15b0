/*
 * Checks the questions that can be put to PhysicsWorld: sphere overlaps, rays, sphere sweeps and
 * lines of sight. Overlaps write colliders to the front of the caller's buffer and return how
 * many, while rays and sweeps return an optional hit with collider, point, normal and distance.
 * Layer masks and the trigger setting narrow what can be found. Only the sphere sweep test
 * advances time; the others query straight after building or changing the scene, so added,
 * disabled and destroyed colliders must reach the world without a step.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace Engine {
namespace {

using Testing::Ball;
using Testing::StaticBox;

// These are layer numbers, not masks: StaticBox takes them as they are, while queries need them
// wrapped in LayerBit.
constexpr int kWalls = 5;
constexpr int kOccluders = 6;

TEST(PhysicsQueries, OverlapFillsAtMostTheBufferAndOnlyWhatTheSphereTouches) {
    Runtime rt;
    // 60 small boxes on a ring of radius 8, all within 10 m of the centre.
    for (int i = 0; i < 60; ++i) {
        // Steps of 6 degrees spread the 60 boxes evenly over the full circle.
        float a = i * 6.0f * Math::kDegToRad;
        StaticBox(rt, {8 * std::cos(a), 0, 8 * std::sin(a)}, {0.5f, 0.5f, 0.5f});
    }
    StaticBox(rt, {0, 0, 10.6f}, {1, 1, 1}, 0, "JustOutside");  // its bounds reach 10.1 m
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    // The buffer is smaller than the 60 matches, so the query must stop at 50. The set then shows
    // that no slot was left null or filled twice.
    std::array<Collider*, 50> small{};
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 10, small), 50u);
    std::set<Collider*> distinct(small.begin(), small.end());
    EXPECT_EQ(distinct.size(), 50u);
    EXPECT_EQ(distinct.count(nullptr), 0u);

    std::array<Collider*, 100> large{};
    size_t count = world.OverlapSphere({0, 0, 0}, 10, large);
    EXPECT_EQ(count, 60u);
    // Only the first count entries may be read; the rest of the buffer still holds null.
    for (size_t i = 0; i < count; ++i)
        EXPECT_NE(large[i]->Name(), "JustOutside");
}

TEST(PhysicsQueries, OverlapTestsTheRotatedShapeNotItsBounds) {
    Runtime rt;
    SceneObject* diamond = StaticBox(rt, {0, 0, 0}, {2, 2, 2});
    diamond->transform.SetRotation(Quaternion::Euler(0, 45, 0));
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    std::array<Collider*, 4> results{};
    // (1.2, 0, 1.2) lies inside the rotated box's bounds but 0.3 m off its faces.
    EXPECT_EQ(world.OverlapSphere({1.2f, 0, 1.2f}, 0.25f, results), 0u);
    EXPECT_EQ(world.OverlapSphere({1.2f, 0, 1.2f}, 0.4f, results), 1u);
}

TEST(PhysicsQueries, OverlapFiltersByLayerAndIncludesTriggersOnRequest) {
    Runtime rt;
    StaticBox(rt, {1, 0, 0}, {1, 1, 1}, 3, "OnThree");
    StaticBox(rt, {-1, 0, 0}, {1, 1, 1}, 4, "OnFour");
    SceneObject* zone = StaticBox(rt, {0, 1, 0}, {1, 1, 1}, 3, "Zone");
    // The box is already in the world when it becomes a trigger, so the change has to apply to an
    // existing collider.
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    std::array<Collider*, 8> results{};
    // All three boxes touch the sphere, so only the filters decide: layer 3 gives one, adding
    // triggers brings in the zone for two, and adding layer 4 makes three.
    ASSERT_EQ(world.OverlapSphere({0, 0, 0}, 3, results, LayerBit(3)), 1u);
    EXPECT_EQ(results[0]->Name(), "OnThree");
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3, results, LayerBit(3), QueryTriggers::Include), 2u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3, results, LayerBit(3) | LayerBit(4),
                                  QueryTriggers::Include),
              3u);
}

TEST(PhysicsQueries, OverlapReportsEachColliderOfABodyOnItsOwn) {
    Runtime rt;
    SceneObject* object = rt.CreateObject("Pair");
    object->AddComponent<PhysicsBody>()->SetKinematic(true);
    object->AddComponent<SphereCollider>(0.5f)->SetCenter({-2, 0, 0});
    auto* right = object->AddComponent<SphereCollider>(0.5f);
    right->SetCenter({2, 0, 0});
    std::array<Collider*, 4> results{};
    // The right sphere's centre is 1 m away, within 0.6 + 0.5 = 1.1, and the left one's is over 4
    // m away. Testing the body as a whole would not tell the two apart.
    ASSERT_EQ(rt.Service<PhysicsWorld>().OverlapSphere({2, 1, 0}, 0.6f, results), 1u);
    EXPECT_EQ(results[0], right);
}

TEST(PhysicsQueries, RayFindsTheNearestColliderOnItsMaskOnly) {
    Runtime rt;
    StaticBox(rt, {0, 0, 5}, {2, 2, 1}, 1, "NearOnOne");
    StaticBox(rt, {0, 0, 10}, {2, 2, 1}, 2, "FarOnTwo");
    PhysicsWorld& world = rt.Service<PhysicsWorld>();

    // The direction has length 3 on purpose. The distance must still come out in metres, 5 - 0.5 =
    // 4.5 to the near face, and not in multiples of the vector given.
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 3}, 100, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object().Name(), "NearOnOne");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // The nearer box lies on layer 1, so the ray must go through it and not stop there with an
    // empty result.
    auto past = world.Raycast({0, 0, 0}, Vector3::Forward(), 100, LayerBit(2));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->Object().Name(), "FarOnTwo");

    EXPECT_FALSE(world.Raycast({0, 0, 0}, Vector3::Forward(), 100, LayerBit(5)));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, Vector3::Forward(), 4.0f, kAllLayers)) << "too short";
}

TEST(PhysicsQueries, RaysPassThroughTriggersUnlessAskedAndIgnoreDisabledColliders) {
    Runtime rt;
    SceneObject* zone = StaticBox(rt, {0, 0, 3}, {2, 2, 1}, 0, "Zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* wall = StaticBox(rt, {0, 0, 6}, {2, 2, 1}, 0, "Wall");
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    // The zone stands in front of the wall, so which name comes back shows whether triggers were
    // counted.
    EXPECT_EQ(world.Raycast({0, 0, 0}, Vector3::Forward())->Object().Name(), "Wall");
    EXPECT_EQ(world.Raycast({0, 0, 0}, Vector3::Forward(), 100, kAllLayers, QueryTriggers::Include)
                  ->Object()
                  .Name(),
              "Zone");
    // With the wall off only the trigger is left on the ray, and a default ray skips it. Both
    // switches must show in the very next query.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, Vector3::Forward()));
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(world.Raycast({0, 0, 0}, Vector3::Forward()));
}

TEST(PhysicsQueries, SphereSweepStopsWhereTheSphereFirstTouches) {
    Runtime rt;
    StaticBox(rt, {0, 0, 10}, {4, 4, 1}, 1, "Wall");
    PhysicsBody* enemy = Ball(rt, {2, 0, 5}, 0.5f, "Enemy");  // off the sweep's centre line
    enemy->SetKinematic(true);
    enemy->GetSceneObject().SetLayer(2);
    rt.Advance(0.05f);  // a layer change reaches the world at the next step
    PhysicsWorld& world = rt.Service<PhysicsWorld>();

    // The enemy is in the way of this sweep but on layer 2, so the mask alone lets the sphere
    // reach the wall.
    auto hit = world.SphereCast({0, 0, 0}, 3, Vector3::Forward(), 20, LayerBit(1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object().Name(), "Wall");
    EXPECT_NEAR(hit->distance, 6.5f, 0.05f);  // the face at 9.5 minus the radius
    // The point lies on the wall's face, whereas the distance is how far the sphere's centre
    // travelled.
    EXPECT_NEAR(hit->point.z, 9.5f, 0.05f);

    // The enemy is 2 m off the centre line and 0.5 m in radius. A sphere of radius 3 reaches it,
    // since 2 < 3.5, but one of radius 1 does not, since 2 > 1.5.
    auto enemyHit = world.SphereCast({0, 0, 0}, 3, Vector3::Forward(), 20, LayerBit(2));
    ASSERT_TRUE(enemyHit);
    EXPECT_EQ(enemyHit->Body(), enemy);
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 1, Vector3::Forward(), 20, LayerBit(2)))
        << "a thinner sphere passes beside it";
}

TEST(PhysicsQueries, LineOfSightIsBlockedOnlyByOccludersOnTheMask) {
    Runtime rt;
    StaticBox(rt, {0, 1, 5}, {4, 2, 0.5f}, kOccluders, "Wall");
    StaticBox(rt, {0, 1, 8}, {4, 2, 0.5f}, kWalls, "Glass");
    SceneObject* zone = StaticBox(rt, {0, 1, 2}, {4, 2, 0.5f}, kOccluders, "Zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    const Vector3 eye(0, 1, 0);
    EXPECT_FALSE(world.LineOfSight(eye, {0, 1, 10}, LayerBit(kOccluders)));
    // The occluder at z = 5 crosses this segment but is not on the mask, and the glass at z = 8
    // lies past its end.
    EXPECT_TRUE(world.LineOfSight(eye, {0, 1, 7}, LayerBit(kWalls)));
    EXPECT_FALSE(world.LineOfSight(eye, {0, 1, 10}, LayerBit(kWalls)));
    EXPECT_TRUE(world.LineOfSight(eye, {0, 1, 4}, LayerBit(kOccluders))) << "triggers never block";
    EXPECT_TRUE(world.LineOfSight({0, 1, 6}, {0, 1, 7.5f}, kAllLayers)) << "between the walls";
    // Raycast refuses a direction of zero length, but equal end points are valid here and count as
    // a clear view.
    EXPECT_TRUE(world.LineOfSight(eye, eye, kAllLayers)) << "a segment of no length";
}

// The large box sits where sound versions of these queries would meet it, such as a ray down from
// y = 20, so an empty answer comes from the refusal and not from an empty scene.
TEST(PhysicsQueries, BadInputLogsAndFindsNothing) {
    Runtime rt;
    StaticBox(rt, {0, 0, 0}, {10, 10, 10});
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    const float nan = std::nanf("");
    std::array<Collider*, 4> results{};
    LogCapture log;
    EXPECT_FALSE(world.Raycast({nan, 0, 0}, Vector3::Forward()));
    EXPECT_FALSE(world.Raycast({0, 20, 0}, Vector3::Zero()));
    EXPECT_FALSE(world.SphereCast({0, 20, 0}, -1, Vector3::Down()));
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, -1, results), 0u);
    EXPECT_EQ(world.OverlapSphere({0, nan, 0}, 1, results), 0u);
    EXPECT_FALSE(world.LineOfSight({0, 0, nan}, {0, 0, 0}, kAllLayers));
    // Six refused calls give one log entry each. For LineOfSight refusal reads as false, the same
    // answer as a blocked view.
    EXPECT_EQ(log.Entries().size(), 6u);
    // An unlimited ray still finds what is far away.
    EXPECT_TRUE(world.Raycast({0, 5000, 0}, Vector3::Down()));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Boxes are 3 m apart and 1 m wide, so each ray or small sphere below can meet only the box of its
// own index. A wrong name therefore means that the link from Bullet's object back to its collider
// has gone stale.
TEST(PhysicsQueries, HitsNameTheRightColliderAfterManyComeAndGo) {
    Runtime rt;
    PhysicsWorld& world = rt.Service<PhysicsWorld>();
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back(Testing::StaticBox(rt, {i * 3.0f, 0, 0}, {1, 1, 1}));
    // Destroy every third, switch every fourth off and on, and turn a few into bodies: each
    // takes objects out of Bullet's array and reorders it.
    for (int i = 0; i < 40; i += 3)
        rt.DestroyNow(boxes[i]);
    for (int i = 1; i < 40; i += 4) {
        // Multiples of three were destroyed above, so their pointers in boxes dangle and must not
        // be followed; 9 is the first index skipped here.
        if (i % 3 == 0) continue;
        boxes[i]->GetComponent<BoxCollider>()->SetEnabled(false);
        boxes[i]->GetComponent<BoxCollider>()->SetEnabled(true);
    }
    for (int i = 2; i < 40; i += 5) {
        // Gaining a body changes how an existing collider is held in the world. Boxes 17 and 37 go
        // through both this and the switching above.
        if (i % 3 != 0) boxes[i]->AddComponent<PhysicsBody>()->SetKinematic(true);
    }
    std::array<Collider*, 4> results{};
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        auto hit = world.Raycast({i * 3.0f, 5, 0}, Vector3::Down());
        size_t count = world.OverlapSphere({i * 3.0f, 0, 0}, 0.2f, results);
        if (i % 3 == 0) {
            EXPECT_FALSE(hit);
            EXPECT_EQ(count, 0u);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Object(), boxes[i]);
        ASSERT_EQ(count, 1u);
        // The buffer is reused without clearing, so its first entry means something only once the
        // count is known to be 1.
        EXPECT_EQ(&results[0]->GetSceneObject(), boxes[i]);
    }
}

}  // namespace
}  // namespace Engine
