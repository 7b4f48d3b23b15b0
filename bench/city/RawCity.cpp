/*
 * Runs the city frame straight on Bullet and Detour. The constructor takes over the navigation
 * mesh and builds the crowd on it; each Frame then steps the Bullet world, moves the walkers, lets
 * every other sensor scan and updates the crowd last. A scan gathers walkers through WalkersNear
 * and casts one ray per walker found through Blocked. Both helpers tell walkers from buildings by
 * the address of the capsule shape held in movers.
 */
#include "bench/city/RawCity.h"

#include "bench/physics/CityParts.h"

#include <array>

namespace Bench {
namespace {

btVector3 ToBullet(const Engine::Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

// Walkers within the sensor's range: broadphase candidates, then an exact sphere-capsule test.
struct WalkersNear : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Once the array is full, further candidates are passed over, so a scan keeps the first
        // kSensorSightRays that pass the test, not the nearest.
        if (count == found.size() || object->getCollisionShape() != capsule) return true;
        const btVector3 local = object->getWorldTransform().invXform(centre);
        // The nearest point on the capsule's inner segment, which runs along local y: with a half
        // height of 0.5, a local y of 2 clamps to 0.5.
        btVector3 axis(0, btClamped(local.y(), -capsule->getHalfHeight(), capsule->getHalfHeight()),
                       0);
        const btScalar reach = range + capsule->getRadius();
        if ((local - axis).length2() <= reach * reach) found[count++] = object;
        return true;
    }
    const btCapsuleShape* capsule = nullptr;
    btVector3 centre;
    btScalar range = 0;
    std::array<const btCollisionObject*, kSensorSightRays> found{};
    size_t count = 0;
};

// Stops at the first building between the two points.
struct Blocked : btCollisionWorld::RayResultCallback {
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->getCollisionShape() != capsule;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        m_collisionObject = result.m_collisionObject;
        // A closest fraction of 0 leaves no stretch of the ray to search.
        m_closestHitFraction = 0;
        return 0;
    }
    const btCapsuleShape* capsule = nullptr;
};

}  // namespace

RawCity::RawCity(const CityPlan& plan, Engine::NavigationInternal::NavMeshPtr navMesh)
    : sensors(plan.sensors), mesh(std::move(navMesh)) {
    // Our crowd doubles from 64 places as agents come: 512 for 300.
    crowd = RawCrowd(*mesh, 512, plan.crowdStarts, plan.crowdGoals);
}

int RawCity::Frame() {
    // With zero substeps allowed, Bullet takes one step of the whole frame time instead of saving
    // time up for fixed steps.
    movers.world.stepSimulation(kCityFrame, 0, kCityFrame);
    movers.MoveAll(kCityFrame, kCitySettle);
    int seen = 0;
    for (size_t i = 0; i < sensors.size(); ++i) {
        if ((frame + static_cast<long>(i)) % 2 != 0) continue;  // 30 scans a second
        WalkersNear near;
        near.capsule = &movers.capsule;
        near.centre = ToBullet(sensors[i] + Engine::Vector3(0, kSensorEye, 0));
        near.range = kSensorRange;
        const btVector3 grow(kSensorRange, kSensorRange, kSensorRange);
        movers.broadphase.aabbTest(near.centre - grow, near.centre + grow, near);
        for (size_t k = 0; k < near.count; ++k) {
            Blocked ray;
            ray.capsule = &movers.capsule;
            const btVector3 target = near.found[k]->getWorldTransform().getOrigin();
            movers.world.rayTest(near.centre, target, ray);
            if (!ray.hasHit()) ++seen;
        }
    }
    crowd->update(kCityFrame, nullptr);
    ++frame;
    return seen;
}

}  // namespace Bench
