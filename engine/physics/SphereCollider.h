#pragma once
// A sphere collider. Under a non-uniform scale the sphere stays round and takes the largest
// axis of the scale.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
  public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float radius);

    float Radius() const { return radius_; }
    // A negative or non-finite radius is refused with an error.
    void SetRadius(float radius);

    ColliderDimensions Dimensions(const Vector3& scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace Engine
