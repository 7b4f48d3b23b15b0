#pragma once
// The collision work of one character move, on plain Bullet objects: the solid objects near
// the capsule (one broadphase query per move), how deep the capsule sinks into them, and the
// nearest of them along a sweep. Only the objects gathered are looked at, never the world.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <cstdint>
#include <vector>

namespace Engine::PhysicsInternal {

// Gathers what can stop a mover: objects its collision groups meet that answer contacts (no
// triggers), leaving out the mover itself, what it carries and bodies without a solid shape.
struct MoverNeighbours : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override;

    const btCollisionObject* self = nullptr;
    int group = 0, mask = 0;
    uint32_t carrier = 0;
    std::vector<const btCollisionObject*>* found = nullptr;
};

// The signed gap between `capsule` at `pose` and `object` (negative: how deep it sinks in),
// and in `outward` the way to push the capsule to part them.
btScalar GapTo(const btConvexShape& capsule, const btTransform& pose,
               const btCollisionObject& object, btVector3& outward);

struct SweepHit {
    btScalar fraction = 1;      // of the sweep, where the capsule first touches; 1 when free
    btVector3 normal{0, 0, 0};  // of the surface touched, towards the capsule
};

// The first of `objects` the capsule touches when it moves from `from` to `to` (centres).
// Objects it moves away from, or along, do not stop it.
SweepHit SweepNearest(const btConvexShape& capsule, const btVector3& from, const btVector3& to,
                      const std::vector<const btCollisionObject*>& objects);

}  // namespace Engine::PhysicsInternal
