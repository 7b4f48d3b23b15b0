#pragma once
// The base of every collider: a shape attached to a scene object, with a centre offset, an
// enabled switch (the component's own) and a trigger switch.
//
// A collider follows its object's pose and scale: a change of either is picked up at the next
// physics step, so a trigger sphere that is tweened from scale 1 to 8 grows with it. Solid
// colliders on an object with a PhysicsBody form that body's shape; every other collider is a
// collision object of its own (static when nothing above it moves it).
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsWorld;
struct WorldState;

enum class ColliderShape { Box, Sphere, Capsule };

// A collider's size once its object's scale is applied, in the collider's own axes.
struct ColliderDimensions {
    ColliderShape shape = ColliderShape::Box;
    Vector3 halfExtents;  // box
    float radius = 0;     // sphere and capsule
    float height = 0;     // capsule: full height, caps included
    int axis = 1;         // capsule: 0 = X, 1 = Y, 2 = Z
};

// A collider placed in the world.
struct ColliderGeometry {
    ColliderDimensions dimensions;
    Vector3 center;
    Quaternion rotation;
};

class Collider : public Component {
  public:
    ~Collider() override;

    ColliderShape Shape() const { return shape_; }

    // Offset of the shape from the object's origin, in the object's axes and scaled with it.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);

    // A trigger volume reports entries and exits of other colliders instead of colliding.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // The body that moves this collider: a PhysicsBody on its object or its nearest ancestor.
    PhysicsBody* AttachedBody() const;

    // The size for an object of the given (positive) scale.
    virtual ColliderDimensions Dimensions(const Vector3& scale) const = 0;
    // Where the collider is according to its object's transform right now.
    ColliderGeometry WorldGeometry() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    Collider(const Collider&) = default;
    // Subclasses call this after a change of size, so the world rebuilds the shape.
    void ShapeChanged();
    // True for a shape that ignores its object's rotation (a character's capsule).
    virtual bool StaysUpright() const { return false; }
    // Logs and refuses a size that is negative or not a number; true when `value` is usable.
    // Constructors pass attached = false: the component has no object to name yet.
    bool CheckSize(float value, const char* what, bool attached = true) const;

  private:
    friend class PhysicsWorld;
    friend struct WorldState;

    ColliderShape shape_;
    Vector3 center_;
    bool trigger_ = false;
    PhysicsHandle handle_;
};

}  // namespace Engine
