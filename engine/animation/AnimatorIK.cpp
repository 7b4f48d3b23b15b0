/*
 * Turns bones on top of the played pose and undoes those turns at the next pass. BeginPass
 * restores what the last pass touched, the setters then record the wanted look-at or turn bones at
 * once, and EndPass applies the look-at last. The look-at weight is cleared for each pass but the
 * position is kept, so a handler must set the weight every time.
 */
#include "engine/animation/AnimatorIK.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {
void AnimatorIK::BeginPass() {
    for (const Touched& entry : touched_) {
        if (SceneObject* bone = entry.bone.Get()) bone->transform.SetLocalRotation(entry.pose);
    }
    touched_.clear();
    lookAtWeight_ = 0;
    inPass_ = true;
}

void AnimatorIK::EndPass(SceneObject& root) {
    inPass_ = false;
    if (lookAtWeight_ <= 0) return;
    SceneObject* head = FindBone(root, kHeadBone);
    if (!head) return;
    const Vector3 direction = lookAtPosition_ - head->transform.Position();
    if (direction.SqrMagnitude() < 1e-12f) return;
    // Must come before the rotation is written, or the next pass would restore the aimed head. If
    // a handler has already turned the head, the first saved pose stays and the aim blends from
    // the handler's rotation.
    Touch(*head);
    const Quaternion pose = head->transform.Rotation();
    const Quaternion aim = Quaternion::LookRotation(direction, Vector3::Up());
    head->transform.SetRotation(Quaternion::Slerp(pose, aim, lookAtWeight_));
}

void AnimatorIK::SetLookAtWeight(float weight) {
    lookAtWeight_ = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void AnimatorIK::SetLookAtPosition(const Vector3& position) {
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z))
        lookAtPosition_ = position;
}

bool AnimatorIK::SetBoneLocalRotation(SceneObject& root, std::string_view name,
                                      const Quaternion& rotation) {
    SceneObject* bone = FindBone(root, name);
    if (!bone) return false;
    Touch(*bone);
    bone->transform.SetLocalRotation(rotation);
    return true;
}

SceneObject* AnimatorIK::FindBone(SceneObject& root, std::string_view name) {
    auto it = bones_.find(std::string(name));
    // An entry whose object is gone fails this test and is searched for again by name.
    if (it != bones_.end() && it->second) return it->second.Get();
    SceneObject* bone = root.FindDescendant(name);
    if (!bone) {
        if (reportedMissing_.insert(std::string(name)).second)
            Log::Warning("\"" + root.Name() + "\" has no bone \"" + std::string(name) + "\"");
        return nullptr;
    }
    bones_[std::string(name)] = Ref<SceneObject>(bone);
    return bone;
}

void AnimatorIK::Touch(SceneObject& bone) {
    for (const Touched& entry : touched_) {
        if (entry.bone == &bone) return;
    }
    touched_.push_back({Ref<SceneObject>(&bone), bone.transform.LocalRotation()});
}

}  // namespace Engine
