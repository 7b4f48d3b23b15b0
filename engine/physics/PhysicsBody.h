#pragma once
// A rigid body on a scene object. Its shape is made of the solid colliders on the same object.
//
// A dynamic body drives its object's transform after every physics step; code that moves the
// object itself (a tween, a teleport) moves the body with it at the next step. A kinematic
// body ignores gravity and forces and follows its object's transform, pushing dynamic bodies
// out of its way.
//
// Velocities and forces act only while the body is in the world (enabled, object active). A
// velocity set before that is applied when the body enters the world.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;

namespace Engine {

class PhysicsWorld;
struct WorldState;

class PhysicsBody : public Component {
  public:
    PhysicsBody() = default;
    PhysicsBody(const PhysicsBody&) = default;
    ~PhysicsBody() override;

    // Kilograms; a mass that is not a positive number is refused with an error.
    float Mass() const { return mass_; }
    void SetMass(float mass);

    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    // The fraction of linear and angular velocity lost per second (0..1), as air and joint
    // friction would take it; 0 by default. Values outside 0..1 are clamped.
    float LinearDamping() const { return linearDamping_; }
    float AngularDamping() const { return angularDamping_; }
    void SetDamping(float linear, float angular);

    // Locks of position and rotation axes (world axes). Locking an axis also stops the motion
    // the body had along it.
    BodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(BodyConstraints constraints);

    // Metres per second; radians per second for the angular velocity.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // A force (or impulse, or velocity change) through the centre of mass, in world axes.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The same in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position`: full `force` at the centre of the blast, falling linearly
    // to nothing at `radius` (a radius of 0 reaches everywhere at full force). A positive
    // `upwardsModifier` moves the blast that far down for the direction only, so the push
    // lifts. Bodies beyond the radius are left alone.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // True while Bullet has put the body to sleep (it rests and costs nothing).
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct WorldState;

    void SettingsChanged();
    // The Bullet body while this body is in the world; null otherwise.
    btRigidBody* Rigid() const;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    BodyConstraints constraints_ = BodyConstraints::None;
    float linearDamping_ = 0;
    float angularDamping_ = 0;
    // Kept while the body is out of the world; applied when it enters.
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;
    PhysicsHandle handle_;
};

}  // namespace Engine
