#pragma once
// Bullet shapes for collider dimensions.
#include <memory>

#include "engine/physics/Collider.h"

class btCollisionShape;

namespace Engine::PhysicsInternal {

// Sizes below this are raised to it: Bullet's shapes degenerate (and its algorithms divide by
// their size) when a dimension reaches zero, as a trigger tweened down to scale 0 would.
inline constexpr float kMinimumSize = 0.001f;

std::unique_ptr<btCollisionShape> BuildShape(const ColliderDimensions& dimensions);

// The absolute value of each axis: a mirrored object has a collider of the same size.
Vector3 AbsoluteScale(const Vector3& scale);

}  // namespace Engine::PhysicsInternal
