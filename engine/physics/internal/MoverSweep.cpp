/*
 * Supplies the geometric queries behind a character's move. MoverNeighbours filters what a
 * broadphase query finds into a list of solid objects, GapTo measures how far the capsule is from
 * one of them, and SweepNearest finds the first one met along a straight path. The list holds
 * plain pointers, so it is good only while those objects exist.
 */
#include "engine/physics/internal/MoverSweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/internal/Records.h"

namespace Engine::PhysicsInternal {
namespace {

// GJK on the shapes' cores, then the margins taken off; EPA only when the cores overlap, which
// a capsule resting on or against something never does.
btScalar ConvexGap(const btConvexShape& capsule, const btTransform& pose,
                   const btConvexShape& shape, const btTransform& shapePose, btVector3& outward) {
    btGjkEpaSolver2::sResults result;
    // The offset between the centres gives GJK a starting direction.
    const btVector3 guess = pose.getOrigin() - shapePose.getOrigin();
    if (btGjkEpaSolver2::Distance(&capsule, pose, &shape, shapePose, guess, result)) {
        outward = result.normal;
        // Cores 0.30 apart with margins of 0.25 and 0.04 leave a gap of 0.01; a negative result
        // means the surfaces overlap.
        return result.distance - capsule.getMargin() - shape.getMargin();
    }
    // No margins come off here: Penetration includes them by default and reports depth as a
    // negative distance.
    if (btGjkEpaSolver2::Penetration(&capsule, pose, &shape, shapePose, guess, result)) {
        outward = result.normal;
        return result.distance;
    }
    // Neither solver found an answer. A gap of 0 makes RecoverMover leave the capsule where it is.
    outward = btVector3(0, 1, 0);
    return 0;
}

}  // namespace

bool MoverNeighbours::process(const btBroadphaseProxy* proxy) {
    // Both sides must accept each other's group.
    if (!(proxy->m_collisionFilterGroup & mask) || !(group & proxy->m_collisionFilterMask))
        return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Objects without contact response, shapeless bodies included, do not block a mover.
    if (object == self || !object->hasContactResponse()) return true;
    const ProxyInfo* info = InfoOf(object);
    // Carrier 0 means none, so two objects without a carrier are not taken as sharing one.
    if (!info || info->shapeless || (carrier != 0 && info->carrier == carrier)) return true;
    found->push_back(object);
    return true;
}

btScalar GapTo(const btConvexShape& capsule, const btTransform& pose,
               const btCollisionObject& object, btVector3& outward) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& objectPose = object.getWorldTransform();
    if (shape.isConvex())
        return ConvexGap(capsule, pose, static_cast<const btConvexShape&>(shape), objectPose,
                         outward);
    if (!shape.isCompound()) {
        outward = btVector3(0, 1, 0);
        return BT_LARGE_FLOAT;
    }
    // A body of several parts: the part the capsule sinks deepest into.
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // Child gaps of 0.2, -0.05 and -0.01 give -0.05 with that child's direction. With no convex
    // child, outward is left unset, so callers should read it only for a negative gap.
    btScalar nearest = BT_LARGE_FLOAT;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        if (!child->isConvex()) continue;
        btVector3 away;
        const btScalar gap = ConvexGap(capsule, pose, static_cast<const btConvexShape&>(*child),
                                       objectPose * compound.getChildTransform(i), away);
        if (gap < nearest) {
            nearest = gap;
            outward = away;
        }
    }
    return nearest;
}

SweepHit SweepNearest(const btConvexShape& capsule, const btVector3& from, const btVector3& to,
                      const std::vector<const btCollisionObject*>& objects) {
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    // One callback serves all the objects: its hit fraction only shrinks, so the nearest hit
    // remains. Collision filters are not tested here; MoverNeighbours has already applied them.
    btCollisionWorld::ClosestConvexResultCallback nearest(from, to);
    for (const btCollisionObject* object : objects)
        btCollisionWorld::objectQuerySingle(
            &capsule, start, end, const_cast<btCollisionObject*>(object),
            object->getCollisionShape(), object->getWorldTransform(), nearest, 0);
    SweepHit hit;
    // The fraction is a share of the path: a hit after 0.5 of a 2 unit sweep gives 0.25. Without a
    // hit, SweepHit's defaults stand.
    if (nearest.hasHit()) {
        hit.fraction = nearest.m_closestHitFraction;
        hit.normal = nearest.m_hitNormalWorld;
    }
    return hit;
}

}  // namespace Engine::PhysicsInternal
