#pragma once
// A capsule collider: a cylinder with round caps along one local axis. `height` is the full
// length, caps included; it is never shorter than the two caps. Under scale the length follows
// the capsule's axis and the radius the larger of the two other axes.
#include "engine/physics/Collider.h"

namespace Engine {

// Capsule dimensions for a radius, full height and axis, under a positive scale.
ColliderDimensions CapsuleDimensions(float radius, float height, int axis, const Vector3& scale);

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(float radius, float height);

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    // 0 = X, 1 = Y (the default), 2 = Z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);

    ColliderDimensions Dimensions(const Vector3& scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
