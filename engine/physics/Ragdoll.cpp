/*
 * Builds a ragdoll from named bones and switches it between animation and simulation. Build gives
 * the bones bodies in a first pass and joints in a second, and records their poses. While
 * animated, LateUpdate keeps measuring each bone's velocity, which Simulate hands to the bodies so
 * that the fall continues the motion. Animate undoes this and returns the bones to their recorded
 * local poses before the animator takes over.
 */
#include "engine/physics/Ragdoll.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsBody.h"

namespace Engine {

namespace {

constexpr float kLimbLinearDamping = 0.05f;
constexpr float kLimbAngularDamping = 0.85f;

// Points into the caller's RagdollDefinition, so it must not be kept after Build returns.
struct FoundBone {
    const RagdollBone* definition;
    SceneObject* object;
};

// Keeps the definition's order. A bone that fails while nothing has been found yet must be the
// first one, so a list that is not empty always starts with the definition's first bone.
std::vector<FoundBone> FindBones(SceneObject& character, const RagdollDefinition& definition) {
    std::vector<FoundBone> found;
    for (const RagdollBone& bone : definition.bones) {
        SceneObject* object = character.FindDescendant(bone.name);
        if (!object || !object->GetComponent<Collider>()) {
            Log::Error("Ragdoll of \"" + character.Name() + "\": bone \"" + bone.name + "\" " +
                       (object ? "has no collider" : "does not exist") + "; it is left out");
            if (found.empty()) return {};  // without its first bone nothing hangs together
            continue;
        }
        found.push_back({&bone, object});
    }
    return found;
}

Joint* AddJoint(SceneObject& object, const RagdollBone& bone) {
    switch (bone.joint) {
        case RagdollJointType::Hinge: {
            auto* hinge = object.AddComponent<HingeJoint>();
            hinge->SetLimits(bone.minAngle, bone.maxAngle);
            return hinge;
        }
        case RagdollJointType::Fixed:
            return object.AddComponent<FixedJoint>();
        case RagdollJointType::ConeTwist:
            break;
    }
    // Reached by ConeTwist through its break, and by any value the switch does not name.
    auto* cone = object.AddComponent<ConeTwistJoint>();
    cone->SetLimits(bone.swing, bone.twist);
    return cone;
}

// Radians per second about the world axes that turn `from` into `to` in `dt` seconds.
Vector3 AngularVelocity(const Quaternion& from, const Quaternion& to, float dt) {
    // With the inverse on the right, the turn is expressed in world axes rather than the bone's
    // own.
    Quaternion turn = to * from.Inverse();
    // A quaternion and its negative are the same rotation. A turn of 270 degrees has w =
    // cos(135°), about -0.71; negated, it becomes 90 degrees the other way.
    if (turn.w < 0) turn = Quaternion(-turn.x, -turn.y, -turn.z, -turn.w);  // the short way
    const Vector3 axis(turn.x, turn.y, turn.z);
    const float sine = axis.Magnitude();
    // Without a turn there is no axis, and the division by the sine below would fail.
    if (sine < 1e-7f) return Vector3::Zero();
    const float angle = 2.0f * std::atan2(sine, turn.w);
    // Dividing by the sine makes the axis unit length. A 90 degree turn in 0.5 s has an angle of
    // 1.571, giving 3.14 radians per second.
    return axis * (angle / (sine * dt));
}

// The nearest ancestor of `object` that is a bone, below `character`.
PhysicsBody* ParentBone(const SceneObject& object, const SceneObject& character,
                        const std::unordered_map<const SceneObject*, PhysicsBody*>& bodies) {
    // Objects between two bones that are not bones themselves are stepped over, so helper nodes in
    // the hierarchy do not break the chain.
    for (const SceneObject* up = object.Parent(); up && up != &character; up = up->Parent()) {
        auto it = bodies.find(up);
        if (it != bodies.end()) return it->second;
    }
    return nullptr;
}

}  // namespace

Ragdoll* Ragdoll::Build(SceneObject& character, const RagdollDefinition& definition) {
    const std::vector<FoundBone> found = FindBones(character, definition);
    if (found.empty()) {
        Log::Error("Ragdoll of \"" + character.Name() + "\" not built: its first bone is missing");
        return nullptr;
    }
    auto* ragdoll = character.AddComponent<Ragdoll>();
    std::unordered_map<const SceneObject*, PhysicsBody*> bodies;
    // All bodies are made before any joint, so a bone may be listed ahead of its parent. A body
    // the bone already has is reused, with its mass and damping overwritten.
    for (const FoundBone& bone : found) {
        PhysicsBody* body = bone.object->GetComponent<PhysicsBody>();
        if (!body) body = bone.object->AddComponent<PhysicsBody>();
        body->SetMass(bone.definition->mass);
        // Limbs lose spin as flesh and joints would; without it thin limbs resting on the
        // ground never settle.
        body->SetDamping(kLimbLinearDamping, kLimbAngularDamping);
        body->SetKinematic(true);
        bodies[bone.object] = body;
        const Transform& transform = bone.object->transform;
        // The current world pose seeds the last pose, so the first LateUpdate measures real motion
        // and not a jump from the origin. Bones are added in step with `found`, which lets the
        // joint pass use one index for both.
        ragdoll->bones_.push_back({bone.object,
                                   body,
                                   nullptr,
                                   transform.LocalPosition(),
                                   transform.LocalRotation(),
                                   transform.Position(),
                                   transform.Rotation(),
                                   {},
                                   {}});
    }
    // Starts at 1 because the first bone is the root and gets no joint.
    for (size_t i = 1; i < found.size(); ++i) {
        PhysicsBody* parent = ParentBone(*found[i].object, character, bodies);
        if (!parent) {
            Log::Error("Ragdoll of \"" + character.Name() + "\": bone \"" +
                       found[i].definition->name + "\" lies under no other bone; it gets no joint");
            continue;
        }
        Joint* joint = AddJoint(*found[i].object, *found[i].definition);
        joint->SetConnectedBody(parent);
        joint->SetAxis(found[i].definition->axis);
        // Captured at the pose the character has now, so it should stand in its rest pose when
        // Build is called.
        joint->CaptureRestPose();
        joint->SetEnabled(false);  // animated until told otherwise
        ragdoll->bones_[i].joint = joint;
    }
    return ragdoll;
}

void Ragdoll::SetSimulated(bool simulated) {
    // Repeating the current state must do nothing: a second Simulate would give falling bones
    // their old velocities again.
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (simulated)
        Simulate();
    else
        Animate();
}

void Ragdoll::LateUpdate() {
    // Measured per frame rather than taken from Bullet's kinematic bodies: those see the
    // motion between physics steps, which take one frame's move or two when the frame rate
    // and the step differ.
    const float dt = GetRuntime().GetTime().deltaTime;
    // Stopping while simulated leaves the last animated velocities in place, and a frame without
    // time would divide by zero.
    if (simulated_ || dt <= 0) return;
    for (Bone& bone : bones_) {
        const SceneObject* object = bone.object.Get();
        if (!object) continue;
        const Vector3 position = object->transform.Position();
        const Quaternion rotation = object->transform.Rotation();
        // A bone that moved 0.1 units in a frame of 0.02 s gets a velocity of 5 units per second.
        bone.velocity = (position - bone.lastPosition) / dt;
        bone.angularVelocity = AngularVelocity(bone.lastRotation, rotation, dt);
        bone.lastPosition = position;
        bone.lastRotation = rotation;
    }
}

// Bodies and joints are looked up anew because they may have been destroyed since Build. A bone
// without its body is skipped whole, so its joint stays disabled.
void Ragdoll::Simulate() {
    for (const Bone& bone : bones_) {
        PhysicsBody* body = bone.body.Get();
        if (!body) continue;
        body->SetKinematic(false);
        body->SetVelocity(bone.velocity);
        body->SetAngularVelocity(bone.angularVelocity);
        if (Joint* joint = bone.joint.Get()) joint->SetEnabled(true);
    }
    DriveAnimatorBones(false);
}

// Joints are released before the bones are moved back, so they do not pull against the jump to the
// rest pose.
void Ragdoll::Animate() {
    for (Bone& bone : bones_) {
        if (Joint* joint = bone.joint.Get()) joint->SetEnabled(false);
        if (PhysicsBody* body = bone.body.Get()) body->SetKinematic(true);
        if (SceneObject* object = bone.object.Get()) {
            object->transform.SetLocalPosition(bone.restPosition);
            object->transform.SetLocalRotation(bone.restRotation);
            // The jump back is no motion to carry into the next simulated fall.
            bone.lastPosition = object->transform.Position();
            bone.lastRotation = object->transform.Rotation();
            bone.velocity = bone.angularVelocity = Vector3::Zero();
        }
    }
    DriveAnimatorBones(true);
}

// Does nothing unless the Animator sits on the same object as the ragdoll. When driving resumes,
// the pose is applied at once instead of waiting for the animator's next update.
void Ragdoll::DriveAnimatorBones(bool drive) {
    Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    animator->SetDrivesBones(drive);
    if (drive) animator->ApplyPose();
}

void Ragdoll::SetCollidersEnabled(bool enabled) {
    for (Collider* collider : GetSceneObject().GetComponentsInChildren<Collider>(true))
        collider->SetEnabled(enabled);
}

// Compares with the object's present name, not the one in the definition, and also returns null if
// the bone's body is gone.
PhysicsBody* Ragdoll::BoneBody(std::string_view name) const {
    for (const Bone& bone : bones_) {
        if (bone.object && bone.object->Name() == name) return bone.body.Get();
    }
    return nullptr;
}

// Bones without a joint are passed over; with no joints at all the result is 0.
float Ragdoll::LargestJointSeparation() const {
    float largest = 0;
    for (const Bone& bone : bones_) {
        if (const Joint* joint = bone.joint.Get()) largest = std::max(largest, joint->Separation());
    }
    return largest;
}

}  // namespace Engine
