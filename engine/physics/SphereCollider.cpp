/*
 * Holds a sphere's radius, keeping the old one when CheckSize refuses a size, and scales it by the
 * largest axis: 0.5 under (1, 3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace Engine {

SphereCollider::SphereCollider(float radius) : SphereCollider() {
    if (CheckSize(radius, "sphere radius", false)) radius_ = radius;
}

void SphereCollider::SetRadius(float radius) {
    if (!CheckSize(radius, "sphere radius")) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderDimensions SphereCollider::Dimensions(const Vector3& scale) const {
    ColliderDimensions d;
    d.shape = ColliderShape::Sphere;
    d.radius = radius_ * std::max({scale.x, scale.y, scale.z});
    return d;
}

}  // namespace Engine
