/*
 * Tests a sphere against a Bullet shape by taking the shape's point nearest the sphere's centre
 * and comparing squared distances, which needs no square root; exact contact counts as touching.
 * For boxes and capsules SphereTouches first brings the centre into the shape's own space, where
 * the shape is centred and lies along the axes.
 */
#include "engine/physics/internal/SphereOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace Engine::PhysicsInternal {
namespace {

bool TouchesBox(const btVector3& local, btScalar radius, const btBoxShape& box) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    // A centre inside the box clamps to itself, giving distance 0. With half extents of 1, (1.3,
    // 0.4, 0) clamps to (1, 0.4, 0), so a radius of 0.5 touches: 0.09 <= 0.25.
    btVector3 nearest(btClamped(local.x(), -half.x(), half.x()),
                      btClamped(local.y(), -half.y(), half.y()),
                      btClamped(local.z(), -half.z(), half.z()));
    return (local - nearest).length2() <= radius * radius;
}

bool TouchesCapsule(const btVector3& local, btScalar radius, const btCapsuleShape& capsule) {
    const int axis = capsule.getUpAxis();
    const btScalar half = capsule.getHalfHeight();
    // Nearest point on the segment between the cap centres; the capsule's thickness is added to
    // the reach instead.
    btVector3 nearest(0, 0, 0);
    nearest[axis] = btClamped(local[axis], -half, half);
    const btScalar reach = radius + capsule.getRadius();
    return (local - nearest).length2() <= reach * reach;
}

}  // namespace

bool SphereTouches(const btVector3& center, btScalar radius, const btCollisionShape& shape,
                   const btTransform& pose) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return (center - pose.getOrigin()).length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE:
            return TouchesBox(pose.invXform(center), radius, static_cast<const btBoxShape&>(shape));
        case CAPSULE_SHAPE_PROXYTYPE:
            return TouchesCapsule(pose.invXform(center), radius,
                                  static_cast<const btCapsuleShape&>(shape));
        default:
            return true;
    }
}

}  // namespace Engine::PhysicsInternal
