#pragma once
// Exact sphere tests against Bullet's primitive shapes, for overlap queries: the broadphase
// finds candidates by bounds, these say which ones the sphere really touches. Cheaper than
// Bullet's contactTest, which builds a collision algorithm per pair.
#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace Engine::PhysicsInternal {

// Whether a sphere at `center` (world) touches `shape` placed at `pose`. Shapes other than
// boxes, spheres and capsules count as touching: their bounds already overlapped.
bool SphereTouches(const btVector3& center, btScalar radius, const btCollisionShape& shape,
                   const btTransform& pose);

}  // namespace Engine::PhysicsInternal
