#pragma once
// The benchmark city built straight on Bullet, the floor our physics is measured against:
// static collision objects asleep (so Bullet skips their bounds), setForceUpdateAllAabbs(false),
// and capsules that never turn.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/physics/CityLayout.h"

namespace Bench {

struct RawBulletCity {
    explicit RawBulletCity(const CityLayout& layout);
    ~RawBulletCity();
    RawBulletCity(const RawBulletCity&) = delete;
    RawBulletCity& operator=(const RawBulletCity&) = delete;

    // Sets every walker's velocity along its street, then steps 0.02 s.
    void WalkAndStep();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    btCapsuleShape capsule{CityLayout::kWalkerRadius,
                           CityLayout::kWalkerHeight - 2 * CityLayout::kWalkerRadius};
    std::vector<std::unique_ptr<btRigidBody>> walkers;
    std::vector<Engine::Vector3> headings;
};

}  // namespace Bench
