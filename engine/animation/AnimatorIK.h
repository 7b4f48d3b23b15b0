#pragma once
// The inverse-kinematics pass of an animator: head look-at and bone rotations set by handlers
// each frame, after the states have played.
//
// Bones are descendant scene objects found by name ("Head", "Spine"). A bone turned by a pass
// holds that rotation for the frame and is put back at the start of the next pass, so a
// handler that stops setting it lets the bone return to its own pose, as it would when the
// animation overwrites it every frame. Look-at turns the bone named "Head" towards the point,
// blended with its pose by the weight.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class AnimatorIK {
  public:
    static constexpr std::string_view kHeadBone = "Head";

    // Puts back the bones of the last pass and clears the look-at weight.
    void BeginPass();
    // Applies the look-at to the head bone.
    void EndPass(SceneObject& root);
    bool InPass() const { return inPass_; }

    void SetLookAtWeight(float weight);
    void SetLookAtPosition(const Vector3& position);
    // False (with a warning once per name) when the object has no such bone.
    bool SetBoneLocalRotation(SceneObject& root, std::string_view bone, const Quaternion& rotation);

    float LookAtWeight() const { return lookAtWeight_; }
    const Vector3& LookAtPosition() const { return lookAtPosition_; }

  private:
    SceneObject* FindBone(SceneObject& root, std::string_view name);
    // Remembers the bone's own rotation the first time a pass turns it.
    void Touch(SceneObject& bone);

    struct Touched {
        Ref<SceneObject> bone;
        Quaternion pose;
    };
    // What every pass reads first, together; the look-ups behind.
    std::vector<Touched> touched_;
    float lookAtWeight_ = 0;
    Vector3 lookAtPosition_;
    bool inPass_ = false;
    std::unordered_map<std::string, Ref<SceneObject>> bones_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace Engine
