#include "engine/physics/internal/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsInternal {
namespace {

// Bullet's default margin is 4 cm; small boxes need a smaller one, or the margin would be
// larger than the box (Bullet keeps the outer size and shrinks the core by the margin).
constexpr float kDefaultMargin = 0.04f;

std::unique_ptr<btCollisionShape> BuildBox(const Vector3& halfExtents) {
    btVector3 half(std::max(halfExtents.x, kMinimumSize), std::max(halfExtents.y, kMinimumSize),
                   std::max(halfExtents.z, kMinimumSize));
    auto box = std::make_unique<btBoxShape>(half);
    float smallest = std::min({half.x(), half.y(), half.z()});
    box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
    return box;
}

std::unique_ptr<btCollisionShape> BuildCapsule(float radius, float height, int axis) {
    radius = std::max(radius, kMinimumSize);
    // Bullet measures the straight part between the cap centres.
    float straight = std::max(height - 2 * radius, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderDimensions& dimensions) {
    switch (dimensions.shape) {
        case ColliderShape::Box:
            return BuildBox(dimensions.halfExtents);
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(dimensions.radius, kMinimumSize));
        case ColliderShape::Capsule:
            return BuildCapsule(dimensions.radius, dimensions.height, dimensions.axis);
    }
    return std::make_unique<btSphereShape>(kMinimumSize);
}

Vector3 AbsoluteScale(const Vector3& scale) {
    return Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
}

}  // namespace Engine::PhysicsInternal
