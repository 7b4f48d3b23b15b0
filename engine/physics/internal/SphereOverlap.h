#pragma once
// Exact sphere tests against Bullet's primitive shapes, for overlap queries: the broadphase
// finds candidates by bounds, these say which ones the sphere really touches. Cheaper than
// Bullet's contactTest, which builds a collision algorithm per pair. Inline, since a query runs
// one per candidate.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btTransform.h>

namespace Engine::PhysicsInternal {

inline bool SphereTouchesBox(const btVector3& local, btScalar radius, const btBoxShape& box) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 nearest = local;
    nearest.setMax(-half);
    nearest.setMin(half);
    return (local - nearest).length2() <= radius * radius;
}

inline bool SphereTouchesCapsule(const btVector3& local, btScalar radius,
                                 const btCapsuleShape& capsule) {
    const int axis = capsule.getUpAxis();
    const btScalar half = capsule.getHalfHeight();
    btVector3 nearest(0, 0, 0);
    nearest[axis] = btClamped(local[axis], -half, half);
    const btScalar reach = radius + capsule.getRadius();
    return (local - nearest).length2() <= reach * reach;
}

// Whether a sphere at `center` (world) touches `shape` placed at `pose`. Shapes other than
// boxes, spheres and capsules count as touching: their bounds already overlapped.
inline bool SphereTouches(const btVector3& center, btScalar radius, const btCollisionShape& shape,
                          const btTransform& pose) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return (center - pose.getOrigin()).length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE:
            return SphereTouchesBox(pose.invXform(center), radius,
                                    static_cast<const btBoxShape&>(shape));
        case CAPSULE_SHAPE_PROXYTYPE:
            return SphereTouchesCapsule(pose.invXform(center), radius,
                                        static_cast<const btCapsuleShape&>(shape));
        default:
            return true;
    }
}

}  // namespace Engine::PhysicsInternal
