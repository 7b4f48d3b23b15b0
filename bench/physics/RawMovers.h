#pragma once
// The benchmark city's walkers as capsules moved straight on Bullet: for each move one
// broadphase box query near the capsule, a GJK gap to each object found (pushing out of any it
// overlaps), then sweeps against those objects, sliding along what it meets. These are the
// Bullet calls a character mover makes; their cost is the floor ours is measured against.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/physics/CityLayout.h"

namespace Bench {

struct RawMovers {
    explicit RawMovers(const CityLayout& layout);
    ~RawMovers();
    RawMovers(const RawMovers&) = delete;
    RawMovers& operator=(const RawMovers&) = delete;

    // Moves every walker along its street by one frame of `frame` seconds, pressing it down by
    // `settle` metres as a caller's gravity would.
    void MoveAll(float frame, float settle);
    // A walker's feet, as our mover reports its object's position.
    Engine::Vector3 Feet(size_t walker) const;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // A dynamics world, so a whole city frame can step it too; the moves need only its objects.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCapsuleShape capsule{CityLayout::kWalkerRadius,
                           CityLayout::kWalkerHeight - 2 * CityLayout::kWalkerRadius};
    std::vector<btCollisionObject*> walkers;
    std::vector<Engine::Vector3> headings;
    std::vector<const btCollisionObject*> near;

  private:
    void Move(btCollisionObject& walker, const btVector3& move);
};

}  // namespace Bench
