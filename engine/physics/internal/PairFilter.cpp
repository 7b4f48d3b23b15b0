/*
 * Decides which pairs with overlapping bounds Bullet keeps: group and mask must accept each other
 * in both directions, then PairWanted judges the two ProxyInfo records behind the objects' user
 * pointers.
 */
#include "engine/physics/internal/PairFilter.h"

namespace Engine::PhysicsInternal {

bool PairWanted(const ProxyInfo& a, const ProxyInfo& b) {
    if (a.shapeless || b.shapeless) return false;
    if (a.carrier != 0 && a.carrier == b.carrier) return false;
    if (a.kind == ProxyKind::Static && b.kind == ProxyKind::Static) return false;
    // With static pairs already gone, a trigger is enough even against a kinematic body, where two
    // solids would be refused below.
    if (a.trigger || b.trigger) return true;
    return a.dynamic || b.dynamic || a.kind == ProxyKind::Mover || b.kind == ProxyKind::Mover;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    const ProxyInfo* a = InfoOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const ProxyInfo* b = InfoOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    // An object without a ProxyInfo pairs with nothing.
    return a && b && PairWanted(*a, *b);
}

}  // namespace Engine::PhysicsInternal
