#pragma once
// The base of every joint: a constraint between the body on the joint's own object and a
// connected body (or the world when none is given).
//
// The joint is in the simulation while it is enabled, its object is active and both bodies
// are in the world; a body that leaves the world (switched off, deactivated) takes the joint
// out with it until it comes back. A body that is destroyed takes its joints with it for good:
// the joint components on either side are destroyed at the end of the frame.
//
// The anchor and axis are given in the own object's axes. Where the anchor lies on the
// connected body is worked out the first time the joint enters the simulation, from the poses
// of the two objects at that moment, and kept from then on: re-entering the world (a ragdoll
// switched back to simulated) does not move the joint's rest pose.
//
// A joint breaks when a force above `BreakForce()` is needed to hold it together in one step
// (measured along each direction it constrains): it leaves the simulation for good, IsBroken()
// turns true and Broken is raised once after the step, with the contact events.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsHandle.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace Engine {

class PhysicsWorld;
struct WorldState;

class Joint : public Component {
  public:
    ~Joint() override;

    // The other body; null joins the own body to a fixed point in the world. Changing it
    // rebuilds the joint at the next step with fresh anchors.
    PhysicsBody* ConnectedBody() const { return connected_.Get(); }
    void SetConnectedBody(PhysicsBody* body);

    // The pivot, in the own object's axes (scaled with it).
    const Vector3& Anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    // The joint's main axis in the own object's axes: a hinge turns about it, a cone-twist
    // joint twists about it. A zero or non-finite axis is refused with an error.
    const Vector3& Axis() const { return axis_; }
    void SetAxis(const Vector3& axis);

    // Newtons; infinite (never breaks) by default. Not a positive number: refused.
    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float force);
    bool IsBroken() const { return broken_; }
    Event<> Broken;

    // Whether the two joined bodies collide with each other; off by default, as limbs of a
    // ragdoll overlap at their joints.
    bool CollisionEnabled() const { return collisionEnabled_; }
    void SetCollisionEnabled(bool enabled);

    // Fixes where the joint sits on the connected body (or in the world) from the two objects'
    // poses now; otherwise that happens when the joint first enters the simulation. Builders
    // call it while a figure stands in its rest pose.
    void CaptureRestPose();

    // True while the joint is part of the simulation.
    bool InSimulation() const;
    // How far apart the two ends of the joint are, in metres: the anchor on the own object
    // and the matching point on the connected body (or in the world). Near 0 for a joint that
    // holds; 0 before the anchors are known.
    float Separation() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Joint() = default;
    Joint(const Joint& other);
    // The frame axis the joint type constrains about (the hinge's Z, the cone's X): the frames
    // are turned so that this axis lies along Axis().
    virtual Vector3 FrameAxis() const = 0;
    virtual std::unique_ptr<btTypedConstraint> MakeConstraint(
        btRigidBody& own, btRigidBody& other, const btTransform& ownFrame,
        const btTransform& otherFrame) const = 0;
    // The joint's frame in the world: at the anchor, turned so FrameAxis() lies along Axis().
    void WorldPivot(Vector3& position, Quaternion& rotation) const;
    // Settings of the concrete type changed: rebuild the constraint at the next step.
    void SettingsChanged();
    // The Bullet constraint while the joint is in the simulation; null otherwise.
    btTypedConstraint* Constraint() const;

  private:
    friend struct WorldState;

    Ref<PhysicsBody> connected_;
    bool hasConnection_ = false;  // a body was named: its loss ends the joint
    Vector3 anchor_;
    Vector3 axis_ = Vector3::Right();
    float breakForce_ = std::numeric_limits<float>::infinity();
    bool collisionEnabled_ = false;
    bool broken_ = false;
    // Where the joint sits on the connected body (or in the world), fixed on first entry.
    bool framesKnown_ = false;
    Vector3 connectedAnchor_;
    Quaternion connectedRotation_;
    PhysicsHandle handle_;
};

}  // namespace Engine
