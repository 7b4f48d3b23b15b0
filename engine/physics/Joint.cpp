/*
 * Holds what the joint types share: settings, the rest pose on the connected side, and the link to
 * the world's state through a handle. Setters that affect the constraint store their value and
 * then call SettingsChanged, which does nothing without a valid handle. A new connected body,
 * anchor or axis also clears framesKnown_, because the stored frame was derived from the old ones.
 * CaptureRestPose fills that frame and Separation later measures against it.
 */
#include "engine/physics/Joint.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The handle and the Broken event are left out, so a copy starts with no place in the world and no
// listeners. It does keep the captured rest pose and the broken state.
Joint::Joint(const Joint& other)
    : Component(other),
      connected_(other.connected_),
      hasConnection_(other.hasConnection_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      breakForce_(other.breakForce_),
      collisionEnabled_(other.collisionEnabled_),
      broken_(other.broken_),
      framesKnown_(other.framesKnown_),
      connectedAnchor_(other.connectedAnchor_),
      connectedRotation_(other.connectedRotation_) {}

Joint::~Joint() {
    if (!handle_.Valid()) return;
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().ReleaseJoint(*this);
}

void Joint::OnEnable() {
    GetRuntime().Service<PhysicsWorld>().State().AddJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().RemoveJoint(*this);
}

void Joint::SetConnectedBody(PhysicsBody* body) {
    connected_ = body;
    // Remembered separately because a destroyed body also reads as null through connected_;
    // without the flag its joint would look like one anchored to the world.
    hasConnection_ = body != nullptr;
    framesKnown_ = false;
    SettingsChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
    if (!Finite(anchor)) {
        Log::Error("A joint anchor that is not a number was refused on \"" + Name() + "\"");
        return;
    }
    anchor_ = anchor;
    framesKnown_ = false;
    SettingsChanged();
}

void Joint::SetAxis(const Vector3& axis) {
    // The limit is on the squared length, so axes shorter than about 1e-6 are refused before the
    // division in Normalized.
    if (!Finite(axis) || axis.SqrMagnitude() < 1e-12f) {
        Log::Error("A joint axis that is zero or not a number was refused on \"" + Name() + "\"");
        return;
    }
    axis_ = axis.Normalized();
    framesKnown_ = false;
    SettingsChanged();
}

void Joint::SetBreakForce(float force) {
    // NaN needs its own test, as it compares false with everything; infinity passes.
    if (std::isnan(force) || force <= 0) {
        Log::Error("Break force " + std::to_string(force) + " refused on \"" + Name() +
                   "\": it must be a positive number (infinity for a joint that never breaks)");
        return;
    }
    breakForce_ = force;
}

void Joint::SetCollisionEnabled(bool enabled) {
    if (collisionEnabled_ == enabled) return;
    collisionEnabled_ = enabled;
    SettingsChanged();
}

void Joint::SettingsChanged() {
    if (!handle_.Valid()) return;
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().JointChanged(*this);
}

void Joint::WorldPivot(Vector3& position, Quaternion& rotation) const {
    position = GetTransform().TransformPoint(anchor_);
    // The inner turn happens in the object's own axes and must come first; the object's rotation
    // then carries it into the world. A hinge whose axis is Right needs a quarter turn from
    // Forward.
    rotation = GetTransform().Rotation() * Quaternion::FromToRotation(FrameAxis(), axis_);
}

void Joint::CaptureRestPose() {
    const PhysicsBody* other = connected_.Get();
    if (hasConnection_ && !other) return;  // the connected body is gone; so is the joint
    Vector3 position;
    Quaternion rotation;
    WorldPivot(position, rotation);
    if (other) {
        // Bullet's bodies carry no scale: the frame is relative to position and rotation only.
        const Transform& transform = other->GetTransform();
        const Quaternion inverse = transform.Rotation().Inverse();
        // With the other body at (0,2,0), turned 90 degrees about Z, and the pivot at (0,3,0), the
        // difference (0,1,0) becomes (1,0,0) in that body's axes.
        connectedAnchor_ = inverse * (position - transform.Position());
        connectedRotation_ = inverse * rotation;
    } else {
        connectedAnchor_ = position;
        connectedRotation_ = rotation;
    }
    framesKnown_ = true;
    SettingsChanged();
}

btTypedConstraint* Joint::Constraint() const {
    if (!handle_.Valid()) return nullptr;
    PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>();
    return world ? world->State().ConstraintOf(*this) : nullptr;
}

bool Joint::InSimulation() const {
    return Constraint() != nullptr;
}

float Joint::Separation() const {
    if (!framesKnown_) return 0;
    const Vector3 own = GetTransform().TransformPoint(anchor_);
    const PhysicsBody* other = connected_.Get();
    if (hasConnection_ && !other) return 0;
    // Reverses the conversion in CaptureRestPose, so it must leave out scale as well. With no
    // connected body the stored anchor is already a world point.
    const Vector3 there = other ? other->GetTransform().Position() +
                                      other->GetTransform().Rotation() * connectedAnchor_
                                : connectedAnchor_;
    return Vector3::Distance(own, there);
}

}  // namespace Engine
