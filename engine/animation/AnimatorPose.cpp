#include "engine/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationCurve.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// Where in its clip a play head that has played `time` seconds stands.
float CycleTime(const AnimationClip& clip, double time) {
    const double length = clip.Length();
    if (length <= 0) return 0;
    return static_cast<float>(clip.Loop() ? std::fmod(time, length) : std::min(time, length));
}

Quaternion Add(const Quaternion& sum, const Quaternion& q, float weight) {
    return {sum.x + q.x * weight, sum.y + q.y * weight, sum.z + q.z * weight, sum.w + q.w * weight};
}

bool InMask(const SceneObject& bone, const SceneObject& root,
            const std::vector<std::string>& names) {
    for (const SceneObject* object = &bone; object && object != &root; object = object->Parent()) {
        if (std::find(names.begin(), names.end(), object->Name()) != names.end()) return true;
    }
    return false;
}

}  // namespace

int AnimatorPose::BoneIndex(const std::string& name) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    bones_.push_back({name, 0, nullptr, {}});
    return static_cast<int>(bones_.size()) - 1;
}

void AnimatorPose::Build(const AnimatorGraph& graph) {
    *this = AnimatorPose{};
    for (const AnimatorGraph::Layer& layer : graph.layers) {
        std::vector<StateClip>& states = states_.emplace_back();
        maskNames_.push_back(layer.mask);
        for (const AnimatorGraph::State& state : layer.states) {
            StateClip& entry = states.emplace_back();
            entry.clip = state.clip.get();
            if (!entry.clip) continue;
            for (const BoneCurves& curves : entry.clip->Curves()) {
                const int bone = BoneIndex(curves.bone);
                const auto parts =
                    static_cast<uint8_t>((curves.position.empty() ? 0 : PositionPart) |
                                         (curves.rotation.empty() ? 0 : RotationPart) |
                                         (curves.scale.empty() ? 0 : ScalePart));
                bones_[bone].parts |= parts;
                if (std::find(entry.bones.begin(), entry.bones.end(), bone) != entry.bones.end())
                    entry.distinctBones = false;
                entry.bones.push_back(bone);
                entry.parts.push_back(parts);
            }
        }
    }
}

void AnimatorPose::Bind(SceneObject& root) {
    bound_ = true;
    for (Bone& bone : bones_) {
        SceneObject* object = root.FindDescendant(bone.name);
        if (!object) {
            Log::Warning("\"" + root.Name() + "\" has no bone \"" + bone.name +
                         "\" for its animation; its curves are ignored");
            continue;
        }
        bone.object = object;
        const Transform& transform = object->transform;
        bone.rest = {transform.LocalRotation(), transform.LocalPosition(), transform.LocalScale()};
    }
    for (const std::vector<std::string>& names : maskNames_) {
        std::vector<uint8_t>& mask = masks_.emplace_back(bones_.size(), 1);
        if (names.empty()) continue;
        for (size_t i = 0; i < bones_.size(); ++i) {
            const SceneObject* object = bones_[i].object.Get();
            mask[i] = object && InMask(*object, root, names) ? 1 : 0;
        }
    }
    pose_.resize(bones_.size());
    sums_.resize(bones_.size());
}

void AnimatorPose::Begin(SceneObject& root) {
    if (!bound_) Bind(root);
    for (size_t i = 0; i < bones_.size(); ++i)
        pose_[i] = bones_[i].rest;
}

void AnimatorPose::AddLayer(size_t layer, float weight, std::span<const Source> sources) {
    if (weight <= 0 || layer >= states_.size()) return;
    const uint8_t* mask = masks_[layer].data();
    const Source* lone = nullptr;
    size_t playing = 0;
    for (const Source& source : sources) {
        if (source.weight > 0) {
            lone = &source;
            ++playing;
        }
    }
    if (playing == 1 && states_[layer][lone->state].distinctBones) {
        BlendAlone(states_[layer][lone->state], lone->time, lone->weight, weight, mask);
        return;
    }
    ++stamp_;
    touched_.clear();
    for (const Source& source : sources) {
        if (source.weight > 0)
            Accumulate(states_[layer][source.state], source.time, source.weight, mask);
    }
    Settle(weight);
}

const AnimatorPose::Sampled* AnimatorPose::SampleCurves(const StateClip& state, float at,
                                                        const uint8_t* mask) {
    // Every curve is sampled before any is blended: a sampled value read back at once, as
    // the blend would, waits on the store of its return (a slow store-to-load forward).
    const std::vector<BoneCurves>& curves = state.clip->Curves();
    samples_.resize(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        if (!mask[state.bones[i]]) continue;
        const BoneCurves& curve = curves[i];
        const uint8_t parts = state.parts[i];
        Sampled& sample = samples_[i];
        if (parts & PositionPart) sample.position = Sample(curve.position, at);
        if (parts & RotationPart) sample.rotation = Sample(curve.rotation, at);
        if (parts & ScalePart) sample.scale = Sample(curve.scale, at);
    }
    return samples_.data();
}

void AnimatorPose::AddSample(Sum& sum, uint8_t parts, const Sampled& sample, float weight,
                             const Quaternion& into) {
    if (parts & PositionPart) {
        sum.position += sample.position * weight;
        sum.positionWeight += weight;
    }
    if (parts & RotationPart) {
        Quaternion q = sample.rotation;
        // q and -q are one turn: add the one on the side of the pose blended into.
        if (Quaternion::Dot(q, into) < 0) q = {-q.x, -q.y, -q.z, -q.w};
        sum.rotation = Add(sum.rotation, q, weight);
        sum.rotationWeight += weight;
        ++sum.rotations;
    }
    if (parts & ScalePart) {
        sum.scale += sample.scale * weight;
        sum.scaleWeight += weight;
    }
}

void AnimatorPose::Accumulate(const StateClip& state, double time, float weight,
                              const uint8_t* mask) {
    if (!state.clip) return;
    const Sampled* samples = SampleCurves(state, CycleTime(*state.clip, time), mask);
    for (size_t i = 0; i < state.bones.size(); ++i) {
        const int bone = state.bones[i];
        if (!mask[bone]) continue;
        Sum& sum = sums_[bone];
        if (sum.stamp != stamp_) {
            sum = Sum{};
            sum.stamp = stamp_;
            touched_.push_back(bone);
        }
        AddSample(sum, state.parts[i], samples[i], weight, pose_[bone].rotation);
    }
}

void AnimatorPose::BlendAlone(const StateClip& state, double time, float weight, float layerWeight,
                              const uint8_t* mask) {
    // With one clip and no bone twice, each bone's sum is that clip's sample alone, scaled by
    // the clip's weight: it settles at once (as SettleBone would settle it), without the
    // bookkeeping that gathers several sources per bone.
    if (!state.clip) return;
    const Sampled* samples = SampleCurves(state, CycleTime(*state.clip, time), mask);
    const float keep = 1 - layerWeight * weight;
    for (size_t i = 0; i < state.bones.size(); ++i) {
        const int bone = state.bones[i];
        if (!mask[bone]) continue;
        LocalPose& pose = pose_[bone];
        const Sampled& sample = samples[i];
        const uint8_t parts = state.parts[i];
        if (parts & PositionPart)
            pose.position = pose.position * keep + sample.position * weight * layerWeight;
        if (parts & RotationPart) {
            // q and -q are one turn: take the one on the side of the pose blended into.
            const Quaternion& q = sample.rotation;
            const float w = Quaternion::Dot(q, pose.rotation) < 0 ? -weight : weight;
            const Quaternion sum{q.x * w, q.y * w, q.z * w, q.w * w};
            if (keep == 0) {
                pose.rotation = sum;
            } else {
                const Quaternion& p = pose.rotation;
                pose.rotation =
                    Add({p.x * keep, p.y * keep, p.z * keep, p.w * keep}, sum, layerWeight)
                        .Normalized();
            }
        }
        if (parts & ScalePart) pose.scale = pose.scale * keep + sample.scale * weight * layerWeight;
    }
}

void AnimatorPose::Settle(float weight) {
    for (int bone : touched_)
        SettleBone(pose_[bone], sums_[bone], weight);
}

void AnimatorPose::SettleBone(LocalPose& pose, const Sum& sum, float weight) {
    // Blending the layer's value (sum + (1 - W) * pose) into the pose by `weight` comes to
    // pose * (1 - weight * W) + sum * weight.
    if (sum.positionWeight > 0)
        pose.position = pose.position * (1 - weight * sum.positionWeight) + sum.position * weight;
    if (sum.rotationWeight > 0) {
        const Quaternion& q = pose.rotation;
        const float keep = 1 - weight * sum.rotationWeight;
        if (keep == 0 && sum.rotations == 1) {
            // One clip at full weight replaces the pose with its own rotation, which
            // sampling already keeps at unit length.
            pose.rotation = sum.rotation;
        } else {
            pose.rotation =
                Add({q.x * keep, q.y * keep, q.z * keep, q.w * keep}, sum.rotation, weight)
                    .Normalized();
        }
    }
    if (sum.scaleWeight > 0)
        pose.scale = pose.scale * (1 - weight * sum.scaleWeight) + sum.scale * weight;
}

void AnimatorPose::Write() const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        SceneObject* object = bones_[i].object.Get();
        if (!object) continue;
        const uint8_t parts = bones_[i].parts;
        if (parts & PositionPart) object->transform.SetLocalPosition(pose_[i].position);
        if (parts & RotationPart) object->transform.SetLocalRotation(pose_[i].rotation);
        if (parts & ScalePart) object->transform.SetLocalScale(pose_[i].scale);
    }
}

}  // namespace Engine
