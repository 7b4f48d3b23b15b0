/*
 * Keeps a box's full edge lengths, replaces them only when all three are acceptable, and converts
 * them to scaled half extents.
 */
#include "engine/physics/BoxCollider.h"

namespace Engine {

BoxCollider::BoxCollider(const Vector3& size) : BoxCollider() {
    if (Accepts(size, false)) size_ = size;
}

bool BoxCollider::Accepts(const Vector3& size, bool attached) const {
    return CheckSize(size.x, "box size x", attached) && CheckSize(size.y, "box size y", attached) &&
           CheckSize(size.z, "box size z", attached);
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!Accepts(size, true)) return;
    size_ = size;
    ShapeChanged();
}

ColliderDimensions BoxCollider::Dimensions(const Vector3& scale) const {
    ColliderDimensions d;
    d.shape = ColliderShape::Box;
    // Edges (2, 4, 6) under scale (1, 1, 2) give half extents (1, 2, 6).
    d.halfExtents = Vector3::Scale(size_, scale) * 0.5f;
    return d;
}

}  // namespace Engine
