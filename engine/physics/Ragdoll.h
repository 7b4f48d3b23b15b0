#pragma once
// A ragdoll: a character whose bones (descendant objects carrying primitive colliders, their
// origins at the joints) are physics bodies joined by joints. It is either animated (bones
// kinematic, following the poses the character's animator writes) or simulated (bones
// dynamic, driving their objects, the animator's poses held off), switched in one call.
//
//   RagdollDefinition figure;
//   figure.bones = {{"Pelvis", 12}, {"Torso", 15, RagdollJointType::ConeTwist},
//                   {"ShinL", 4, RagdollJointType::Hinge}, ...};
//   Ragdoll* ragdoll = Ragdoll::Build(*character, figure);   // animated from the start
//   ragdoll->SetSimulated(true);                               // at death
//
// Each bone's joint links it to its nearest ancestor among the bones; the first bone (the
// pelvis) has none. The joints' rest poses are the bones' poses at build time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Joint;
class PhysicsBody;
class SceneObject;

enum class RagdollJointType { ConeTwist, Hinge, Fixed };

struct RagdollBone {
    std::string name;  // a descendant of the character, found by name
    float mass = 5;    // kilograms
    RagdollJointType joint = RagdollJointType::ConeTwist;
    // In the bone's own axes: the hinge's axis, or the cone's centre line (the way the limb
    // points from its joint).
    Vector3 axis = Vector3::Down();
    // Cone-twist: half-angles of the swing cone and the twist range, in degrees.
    float swing = 30;
    float twist = 15;
    // Hinge: the range of the bend, in degrees (see HingeJoint).
    float minAngle = -90;
    float maxAngle = 0;
};

struct RagdollDefinition {
    std::vector<RagdollBone> bones;
};

class Ragdoll : public Component {
  public:
    // Adds a body to every bone and a joint to every bone but the first, then a Ragdoll on
    // `character` to switch them; the ragdoll starts animated. A bone that is missing, or one
    // without a collider, is logged and left out (with its joint), and the rest is built.
    // Returns null (logged) when the first bone is missing.
    static Ragdoll* Build(SceneObject& character, const RagdollDefinition& definition);

    Ragdoll() = default;
    Ragdoll(const Ragdoll&) = default;

    bool IsSimulated() const { return simulated_; }
    // Simulated: the bones turn dynamic with the velocities they had over the last animated
    // frame, their joints join the simulation, and the animator on the character's object
    // stops writing bone poses. Animated: the bones turn kinematic, return to their
    // build-time local poses and take the animator's current pose at once.
    void SetSimulated(bool simulated);

    // Switches every collider of the character and its descendants, bones or not.
    void SetCollidersEnabled(bool enabled);

    size_t BoneCount() const { return bones_.size(); }
    // The bone's body, or null for a name that is not a built bone.
    PhysicsBody* BoneBody(std::string_view name) const;
    // The largest gap of any joint between its two ends, in metres (see Joint::Separation).
    float LargestJointSeparation() const;

    // While animated: measures how each bone moved over the frame.
    void LateUpdate() override;

  private:
    struct Bone {
        Ref<SceneObject> object;
        Ref<PhysicsBody> body;
        Ref<Joint> joint;  // empty for the first bone
        Vector3 restPosition;
        Quaternion restRotation;
        // Where the bone was at the last late update, and how fast it got there.
        Vector3 lastPosition;
        Quaternion lastRotation;
        Vector3 velocity;
        Vector3 angularVelocity;
    };
    void Animate();
    void Simulate();
    void DriveAnimatorBones(bool drive);

    std::vector<Bone> bones_;
    bool simulated_ = false;
};

}  // namespace Engine
