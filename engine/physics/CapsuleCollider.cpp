/*
 * Keeps a capsule's radius, height and axis, and derives its scaled dimensions through a function
 * that CharacterMover shares.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

ColliderDimensions CapsuleDimensions(float radius, float height, int axis, const Vector3& scale) {
    const float axes[3] = {scale.x, scale.y, scale.z};
    ColliderDimensions d;
    d.shape = ColliderShape::Capsule;
    d.axis = axis;
    // The remainders pick the two other axes: for Y (1) they are Z (2) and X (0). Radius 0.5 and
    // height 2 under scale (3, 1, 1) give radius 1.5, and the height grows to 3 to hold both caps.
    d.radius = radius * std::max(axes[(axis + 1) % 3], axes[(axis + 2) % 3]);
    d.height = std::max(height * axes[axis], 2 * d.radius);
    return d;
}

// Each value is checked by itself, so a refused radius keeps its default while a good height is
// still taken.
CapsuleCollider::CapsuleCollider(float radius, float height) : CapsuleCollider() {
    if (CheckSize(radius, "capsule radius", false)) radius_ = radius;
    if (CheckSize(height, "capsule height", false)) height_ = height;
}

void CapsuleCollider::SetRadius(float radius) {
    if (!CheckSize(radius, "capsule radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!CheckSize(height, "capsule height")) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Dimensions uses the axis as an index into three scales, so nothing else may be stored.
    if (axis < 0 || axis > 2) {
        Log::Error("Capsule direction " + std::to_string(axis) + " on \"" + Name() +
                   "\" is not 0 (X), 1 (Y) or 2 (Z); it stays " + std::to_string(direction_));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

ColliderDimensions CapsuleCollider::Dimensions(const Vector3& scale) const {
    return CapsuleDimensions(radius_, height_, direction_, scale);
}

}  // namespace Engine
