#pragma once
// Which pairs of collision objects Bullet should look at closely: the collision matrix (through
// the broadphase groups and masks) plus the rules below.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/internal/Records.h"

namespace Engine::PhysicsInternal {

// Two static colliders never meet; nor do the parts of one body or mover; solid pairs matter
// only when something there is simulated or a mover needs them to stop; trigger pairs matter
// whenever one side moves.
bool PairWanted(const ProxyInfo& a, const ProxyInfo& b);

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace Engine::PhysicsInternal
