// Joints: Bullet constraints between the bodies of two joint ends, built when both are in the
// world, taken out before either Bullet body goes, and broken by Bullet's solver.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

// The frame (position, rotation) seen from the body's pose, without scale: Bullet's bodies
// carry none.
btTransform InBodyAxes(const PhysicsBody& body, const Vector3& position,
                       const Quaternion& rotation) {
    // A point at (3, 0, 0) seen from an unrotated body at (1, 0, 0) becomes (2, 0, 0).
    const Transform& transform = body.GetTransform();
    const Quaternion inverse = transform.Rotation().Inverse();
    return ToBullet(inverse * (position - transform.Position()), inverse * rotation);
}

}  // namespace

// A joint coming back after RemoveJoint still has its handle and reuses its record; only a joint
// without one takes a slot and a new serial.
void WorldState::AddJoint(Joint& joint) {
    JointRecord* record = joint.handle_.Valid() ? joints[joint.handle_.slot].get() : nullptr;
    if (!record) {
        const uint32_t slot = TakeSlot(joints, freeJointSlots);
        record = joints[slot].get();
        record->joint = &joint;
        record->serial = nextSerial++;
        joint.handle_.Set(slot, record->serial);
    }
    record->inWorld = true;  // built at the next step, once both bodies are there
}

// Keeps the record and handle for a later AddJoint. The constraint leaves the world before it is
// freed, because Bullet holds only a raw pointer to it.
void WorldState::RemoveJoint(Joint& joint) {
    if (!joint.handle_.Valid()) return;
    JointRecord& record = *joints[joint.handle_.slot];
    record.inWorld = false;
    if (record.constraint) world.removeConstraint(record.constraint.get());
    record.constraint.reset();
}

// Gives the slot back for good. The emptied entry stays in the list, which is why loops over
// joints test for null.
void WorldState::ReleaseJoint(Joint& joint) {
    if (!joint.handle_.Valid()) return;
    RemoveJoint(joint);
    const uint32_t slot = joint.handle_.slot;
    joints[slot].reset();
    freeJointSlots.push_back(slot);
    joint.handle_.Reset();
}

// Only the constraint is dropped; inWorld is untouched, so the next SyncJoints builds it again
// from the new settings.
void WorldState::JointChanged(Joint& joint) {
    if (!joint.handle_.Valid()) return;
    JointRecord& record = *joints[joint.handle_.slot];
    if (!record.constraint) return;
    world.removeConstraint(record.constraint.get());
    record.constraint.reset();
}

btTypedConstraint* WorldState::ConstraintOf(const Joint& joint) const {
    if (!joint.handle_.Valid() || joint.handle_.slot >= joints.size()) return nullptr;
    const JointRecord* record = joints[joint.handle_.slot].get();
    // The serial must match too, as the slot may have passed to another joint.
    return record && record->serial == joint.handle_.serial ? record->constraint.get() : nullptr;
}

// Retries missing constraints at each call and refreshes the break limit, which depends on dt: a
// force of 600 over 0.02 s is an impulse of 12.
void WorldState::SyncJoints(float dt) {
    for (const auto& record : joints) {
        if (!record || !record->inWorld) continue;
        if (!record->constraint) BuildJoint(*record);
        // The solver compares impulses per step; the break force becomes one for this step.
        if (record->constraint)
            record->constraint->setBreakingImpulseThreshold(record->joint->breakForce_ * dt);
    }
}

// Returning without a constraint is normal: while inWorld holds, SyncJoints tries again at its
// next call. A broken joint stays unbuilt.
void WorldState::BuildJoint(JointRecord& record) {
    Joint& joint = *record.joint;
    if (joint.broken_) return;
    PhysicsBody* other = joint.connected_.Get();
    // An empty connected_ alone is not enough to tell, since a joint with no connection is held to
    // the world instead.
    if (joint.hasConnection_ && !other) {
        // The connected body was destroyed while this joint was out of the simulation.
        joint.GetRuntime().Destroy(&joint);
        record.inWorld = false;
        return;
    }
    PhysicsBody* own = joint.GetComponent<PhysicsBody>();
    BodyRecord* ownRecord = own ? Find(*own) : nullptr;
    BodyRecord* otherRecord = other ? Find(*other) : nullptr;
    if (!ownRecord || !ownRecord->inWorld || (other && (!otherRecord || !otherRecord->inWorld)))
        return;
    if (ownRecord == otherRecord) return;  // a body joined to itself holds nothing

    if (!joint.framesKnown_) joint.CaptureRestPose();
    Vector3 pivot;
    Quaternion turn;
    joint.WorldPivot(pivot, turn);
    // Bullet's shared fixed body stands in for the world, so the connected anchor is then a world
    // position.
    btRigidBody& otherRigid = otherRecord ? *otherRecord->rigid : btTypedConstraint::getFixedBody();
    record.constraint =
        joint.MakeConstraint(*ownRecord->rigid, otherRigid, InBodyAxes(*own, pivot, turn),
                             ToBullet(joint.connectedAnchor_, joint.connectedRotation_));
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    world.addConstraint(record.constraint.get(), !joint.collisionEnabled_);
    // The keys outlive the constraint, so DetachJoints can still find this joint by body; the
    // serial guards against a reused slot.
    record.own = {own->handle_.slot, ownRecord->serial};
    record.other = otherRecord ? BodyKey{other->handle_.slot, otherRecord->serial} : BodyKey{};
    // Sleeping bodies would not respond to the new constraint.
    ownRecord->rigid->activate(true);
    otherRigid.activate(true);
}

// Bullet disables a constraint whose impulse passes the threshold, so a disabled one here means a
// broken joint. It is only noted now; DeliverBrokenJoints tells the handlers later.
void WorldState::CollectBrokenJoints() {
    for (const auto& record : joints) {
        if (!record || !record->constraint || record->constraint->isEnabled()) continue;
        world.removeConstraint(record->constraint.get());
        record->constraint.reset();
        record->joint->broken_ = true;
        brokenJoints.emplace_back(record->joint);
    }
}

void WorldState::DeliverBrokenJoints() {
    std::vector<Ref<Joint>> broken;
    // Handlers run on a local list, so joints noted meanwhile wait for the next delivery.
    broken.swap(brokenJoints);
    for (const Ref<Joint>& joint : broken) {
        // Handlers may destroy anything, the next joint included.
        if (Joint* live = joint.Get()) live->Broken.Invoke();
    }
}

// If the body only leaves the world, its joints lose their constraints but stay inWorld and are
// rebuilt once it returns. If it is destroyed, they go with it, and clearing inWorld keeps
// SyncJoints from building them again.
void WorldState::DetachJoints(uint32_t bodySlot, bool destroyed) {
    const uint32_t serial = bodies[bodySlot]->serial;
    auto on = [&](const BodyKey& key) { return key.slot == bodySlot && key.serial == serial; };
    for (const auto& record : joints) {
        if (!record || !(on(record->own) || on(record->other))) continue;
        if (record->constraint) world.removeConstraint(record->constraint.get());
        record->constraint.reset();
        if (destroyed) {
            record->inWorld = false;
            record->joint->GetRuntime().Destroy(record->joint);
        }
    }
}

}  // namespace Engine
