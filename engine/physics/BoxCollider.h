#pragma once
// A box collider: `size` is the full edge length on each local axis before scaling.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
  public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(const Vector3& size);

    const Vector3& Size() const { return size_; }
    // Negative or non-finite edges are refused with an error.
    void SetSize(const Vector3& size);

    ColliderDimensions Dimensions(const Vector3& scale) const override;

  private:
    bool Accepts(const Vector3& size, bool attached) const;

    Vector3 size_ = Vector3::One();
};

}  // namespace Engine
