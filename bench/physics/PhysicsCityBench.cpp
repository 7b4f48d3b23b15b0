// One physics step and the three queries of the city, through PhysicsWorld and straight
// through Bullet. Both worlds are aged a minute of steps first: queries slow down as Bullet's
// tree ages, and a fresh world would flatter both.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <array>

#include "bench/physics/CityLayout.h"
#include "bench/physics/CityParts.h"
#include "bench/physics/RawBulletCity.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace Bench {
namespace {

using Engine::Vector3;

constexpr int kAgeSteps = 3000;  // one minute at 0.02 s
constexpr float kOverlapRadius = 10.0f;
constexpr float kRayLength = 200.0f;
constexpr float kSweepRadius = 3.0f;
constexpr float kSweepLength = 10.0f;
// Sweeps start above the street so the sphere clears the ground.
const Vector3 kSweepLift(0, 2.0f, 0);

// Our side of the physics comparison: the buildings plus the walkers as capsule bodies, driven by
// WalkAndStep. It copies the headings because WalkVelocity flips them in place, and the shared
// layout is const.
struct OurCity {
    explicit OurCity(const CityLayout& layout) : headings(layout.headings) {
        world = &runtime.Service<Engine::PhysicsWorld>();
        AddBuildings(runtime);
        for (const Vector3& start : layout.walkers) {
            Engine::SceneObject* object = runtime.CreateObject("Walker");
            object->transform.SetPosition(start);
            object->SetLayer(CityLayout::kWalkerLayer);
            object->AddComponent<Engine::CapsuleCollider>(CityLayout::kWalkerRadius,
                                                          CityLayout::kWalkerHeight);
            auto* body = object->AddComponent<Engine::PhysicsBody>();
            body->SetMass(CityLayout::kWalkerMass);
            // Without this, contacts could tip the capsules over.
            body->SetConstraints(Engine::BodyConstraints::FreezeRotation);
            walkers.push_back(body);
        }
    }

    void WalkAndStep() {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Engine::PhysicsBody& body = *walkers[i];
            // Velocity is set anew before each step, so slowing by friction or contacts does not
            // build up. The body's own vertical speed is passed through so that gravity still
            // does.
            body.SetVelocity(
                WalkVelocity(headings[i], body.GetTransform().Position(), body.Velocity().y));
        }
        world->Step(0.02f);
    }

    Engine::Runtime runtime;
    Engine::PhysicsWorld* world = nullptr;
    std::vector<Engine::PhysicsBody*> walkers;
    std::vector<Vector3> headings;
};

OurCity& Ours() {
    static OurCity city(City());
    // Both statics are set up once, in this order, so the ageing is over before a caller's timed
    // loop begins. Google Benchmark may call a function several times to settle its iteration
    // count, and each call gets this same world back. The steps StepOurs times age it further for
    // the queries.
    static const bool aged = [] {
        for (int i = 0; i < kAgeSteps; ++i)
            city.WalkAndStep();
        return true;
    }();
    (void)aged;
    return city;
}

RawBulletCity& Raw() {
    static RawBulletCity city(City());
    static const bool aged = [] {
        for (int i = 0; i < kAgeSteps; ++i)
            city.WalkAndStep();
        return true;
    }();
    (void)aged;
    return city;
}

btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

// The raw overlap: Bullet's broadphase for candidates, then an exact sphere-box test.
struct RawOverlap : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // The mask has to let only boxes through, because the cast to btBoxShape below is
        // unchecked. Once hits is full, further candidates are skipped.
        if (count == hits.size() || !(proxy->m_collisionFilterGroup & mask)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto& box = static_cast<const btBoxShape&>(*object->getCollisionShape());
        const btVector3 local = object->getWorldTransform().invXform(center);
        const btVector3 half = box.getHalfExtentsWithMargin();
        btVector3 nearest = local;
        // Clamping the centre to the box gives the box's nearest point. For a building at the
        // query's street crossing, local x and z are 4.44 in size and clamp to 2.5, leaving 1.94
        // each; their squares add up to 7.6, well under 100, so it is a hit. A centre inside the
        // box is its own nearest point, at distance 0.
        nearest.setMax(-half);
        nearest.setMin(half);
        if ((local - nearest).length2() <= radius * radius) hits[count++] = object;
        return true;
    }
    btVector3 center;
    btScalar radius = 0;
    int mask = 0;
    std::array<const btCollisionObject*, 50> hits{};
    size_t count = 0;
};

void StepOurs(benchmark::State& state) {
    OurCity& city = Ours();
    for (auto _ : state)
        city.WalkAndStep();
}

void StepRaw(benchmark::State& state) {
    RawBulletCity& city = Raw();
    for (auto _ : state)
        city.WalkAndStep();
}

void OverlapOurs(benchmark::State& state) {
    OurCity& city = Ours();
    const CityLayout& layout = City();
    std::array<Engine::Collider*, 50> results{};
    size_t i = 0;
    for (auto _ : state) {
        // Both sides start at point 0 and wrap after 64, so they ask the same queries in the same
        // order.
        const Vector3& center = layout.queryPoints[i++ % layout.queryPoints.size()];
        benchmark::DoNotOptimize(city.world->OverlapSphere(
            center, kOverlapRadius, results, Engine::LayerBit(CityLayout::kBuildingLayer)));
    }
}

void OverlapRaw(benchmark::State& state) {
    RawBulletCity& city = Raw();
    const CityLayout& layout = City();
    RawOverlap overlap;
    overlap.radius = kOverlapRadius;
    overlap.mask = 1 << CityLayout::kBuildingLayer;
    // The broadphase takes a box, here the cube around the sphere. Its corners lie 17.3 m out,
    // which is why process tests each candidate again.
    const btVector3 reach(kOverlapRadius, kOverlapRadius, kOverlapRadius);
    size_t i = 0;
    for (auto _ : state) {
        overlap.center = ToBullet(layout.queryPoints[i++ % layout.queryPoints.size()]);
        // Without the reset, hits of earlier queries would fill the array, and process would then
        // skip its exact test and seem faster.
        overlap.count = 0;
        city.broadphase.aabbTest(overlap.center - reach, overlap.center + reach, overlap);
        benchmark::DoNotOptimize(overlap.count);
    }
}

void RayOurs(benchmark::State& state) {
    OurCity& city = Ours();
    const CityLayout& layout = City();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % layout.queryPoints.size();
        benchmark::DoNotOptimize(city.world->Raycast(layout.queryPoints[k],
                                                     layout.queryDirections[k], kRayLength,
                                                     Engine::LayerBit(CityLayout::kBuildingLayer)));
    }
}

void RayRaw(benchmark::State& state) {
    RawBulletCity& city = Raw();
    const CityLayout& layout = City();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % layout.queryPoints.size();
        const btVector3 from = ToBullet(layout.queryPoints[k]);
        // Bullet wants end points where Raycast takes a direction and a length; the directions are
        // unit length, so this is 200 m. The ray stays level at 1.5 m, above the ground and below
        // the lowest roof at 4 m.
        const btVector3 to = from + ToBullet(layout.queryDirections[k]) * kRayLength;
        // Each ray needs a new callback: it keeps the nearest hit fraction so far, and a reused
        // one would ignore hits further off than an earlier ray's.
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        ray.m_collisionFilterMask = 1 << CityLayout::kBuildingLayer;
        city.world.rayTest(from, to, ray);
        benchmark::DoNotOptimize(ray.m_collisionObject);
    }
}

void SweepOurs(benchmark::State& state) {
    OurCity& city = Ours();
    const CityLayout& layout = City();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % layout.queryPoints.size();
        benchmark::DoNotOptimize(city.world->SphereCast(
            layout.queryPoints[k] + kSweepLift, kSweepRadius, layout.queryDirections[k],
            kSweepLength, Engine::LayerBit(CityLayout::kBuildingLayer)));
    }
}

void SweepRaw(benchmark::State& state) {
    RawBulletCity& city = Raw();
    const CityLayout& layout = City();
    btSphereShape sphere(kSweepRadius);
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % layout.queryPoints.size();
        // The query points lie at 1.5 m, so the centre travels level at 3.5 m and the 3 m sphere
        // stays 0.5 m above the ground.
        const btVector3 from = ToBullet(layout.queryPoints[k] + kSweepLift);
        const btVector3 to = from + ToBullet(layout.queryDirections[k]) * kSweepLength;
        btCollisionWorld::ClosestConvexResultCallback sweep(from, to);
        sweep.m_collisionFilterMask = 1 << CityLayout::kBuildingLayer;
        city.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                   btTransform(btQuaternion::getIdentity(), to), sweep);
        benchmark::DoNotOptimize(sweep.m_hitCollisionObject);
    }
}

}  // namespace

// BenchMain pairs these by name, such as "StepOurs" with "StepRaw", so a renamed function needs
// its entries there renamed too. Steps print in microseconds, the queries in the default
// nanoseconds.
BENCHMARK(StepOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlapOurs);
BENCHMARK(OverlapRaw);
BENCHMARK(RayOurs);
BENCHMARK(RayRaw);
BENCHMARK(SweepOurs);
BENCHMARK(SweepRaw);

}  // namespace Bench
