#include "engine/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/animation/AnimationCurve.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// How far from one the weights of a cross-fade may sum and still count as one: they are
// 1 - t and t, which rounding may leave a few units of the last place away.
constexpr float kWholeWeightTolerance = 1e-5f;

// Where in its clip a play head that has played `time` seconds stands.
float CycleTime(const AnimationClip& clip, double time) {
    const double length = clip.Length();
    if (length <= 0) return 0;
    return static_cast<float>(clip.Loop() ? std::fmod(time, length) : std::min(time, length));
}

Quaternion Add(const Quaternion& sum, const Quaternion& q, float weight) {
    return {sum.x + q.x * weight, sum.y + q.y * weight, sum.z + q.z * weight, sum.w + q.w * weight};
}

// As Quaternion::Normalized, with one division where that makes four: blends normalise
// every bone of every cross-fade.
Quaternion UnitLength(const Quaternion& q) {
    const float lengthSquared = Quaternion::Dot(q, q);
    if (lengthSquared < 1e-18f) return Quaternion::Identity();
    const float inverse = 1 / std::sqrt(lengthSquared);
    return {q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse};
}

// The parts of a bone named by `parts` as the weighted sum of two poses, the second rotation
// taken on the side of the first (q and -q are one turn), so the blend goes the short way.
// `out` may be `first`: each part is read whole before it is written.
template <typename Out, typename First, typename Second>
void BlendParts(Out& out, uint8_t parts, const First& first, float firstWeight,
                const Second& second, float secondWeight) {
    if (parts & PoseLayout::PositionPart)
        out.position = first.position * firstWeight + second.position * secondWeight;
    if (parts & PoseLayout::RotationPart) {
        const Quaternion& p = first.rotation;
        const Quaternion& q = second.rotation;
        const float w = Quaternion::Dot(p, q) < 0 ? -secondWeight : secondWeight;
        out.rotation = UnitLength({p.x * firstWeight + q.x * w, p.y * firstWeight + q.y * w,
                                   p.z * firstWeight + q.z * w, p.w * firstWeight + q.w * w});
    }
    if (parts & PoseLayout::ScalePart)
        out.scale = first.scale * firstWeight + second.scale * secondWeight;
}

bool InMask(const SceneObject& bone, const SceneObject& root,
            const std::vector<std::string>& names) {
    for (const SceneObject* object = &bone; object && object != &root; object = object->Parent()) {
        if (std::find(names.begin(), names.end(), object->Name()) != names.end()) return true;
    }
    return false;
}

}  // namespace

void AnimatorPose::Build(const AnimatorGraph& graph) {
    *this = AnimatorPose{};
    layout_ = PoseLayout::For(graph);
    for (const AnimatorGraph::Layer& layer : graph.layers)
        maskNames_.push_back(layer.mask);
}

void AnimatorPose::Bind(SceneObject& root) {
    bound_ = true;
    const std::vector<std::string>& names = layout_->bones;
    const size_t count = names.size();
    objects_.assign(count, nullptr);
    rest_.assign(count, LocalPose{});
    for (size_t i = 0; i < count; ++i) {
        SceneObject* object = root.FindDescendant(names[i]);
        if (!object) {
            Log::Warning("\"" + root.Name() + "\" has no bone \"" + names[i] +
                         "\" for its animation; its curves are ignored");
            continue;
        }
        objects_[i] = object;
        const Transform& transform = object->transform;
        rest_[i] = {transform.LocalRotation(), transform.LocalPosition(), transform.LocalScale()};
    }
    Rebind();
    masks_.assign(maskNames_.size() * count, 1);
    unmaskedLayers_ = 0;
    for (size_t layer = 0; layer < maskNames_.size(); ++layer) {
        if (maskNames_[layer].empty()) {
            if (layer < 64) unmaskedLayers_ |= uint64_t{1} << layer;
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            const SceneObject* object = objects_[i].Get();
            masks_[layer * count + i] = object && InMask(*object, root, maskNames_[layer]) ? 1 : 0;
        }
    }
}

void AnimatorPose::Rebind() {
    anchorsCleared_ = Object::AnchorsCleared();
    transforms_.resize(objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* object = objects_[i].Get();
        transforms_[i] = object ? &object->transform : nullptr;
    }
}

AnimatorPose::Scratch& AnimatorPose::ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

void AnimatorPose::Begin(SceneObject& root) {
    if (!bound_) Bind(root);
    scratch_ = &ThreadScratch();
    scratch_->pose.resize(rest_.size());
    scratch_->started = false;
    if (scratch_->sums.size() < rest_.size()) scratch_->sums.resize(rest_.size());
}

void AnimatorPose::TakeRestPose() {
    if (scratch_->started) return;
    std::copy(rest_.begin(), rest_.end(), scratch_->pose.begin());
    scratch_->started = true;
}

void AnimatorPose::AddLayer(size_t layer, float weight, std::span<const Source> sources) {
    if (weight <= 0 || layer >= layout_->states.size()) return;
    const uint8_t* mask = masks_.data() + layer * rest_.size();
    const Source* playing[2] = {nullptr, nullptr};
    size_t count = 0;
    for (const Source& source : sources) {
        if (source.weight > 0) {
            if (count < 2) playing[count] = &source;
            ++count;
        }
    }
    const std::vector<StateClip>& states = layout_->states[layer];
    if (count == 1 && states[playing[0]->state].distinctBones) {
        const StateClip& state = states[playing[0]->state];
        const float alone = weight * playing[0]->weight;
        if (alone != 1 || !state.coversLayout || !Unmasked(layer)) TakeRestPose();
        BlendAlone(state, playing[0]->time, alone, mask);
        scratch_->started = true;
        return;
    }
    if (count == 2) {
        const StateClip& first = states[playing[0]->state];
        const StateClip& second = states[playing[1]->state];
        if (first.clip && second.clip && first.distinctBones && second.distinctBones) {
            BlendPair(first, *playing[0], second, *playing[1], weight, layer, mask);
            return;
        }
    }
    TakeRestPose();
    ++scratch_->stamp;
    scratch_->touched.clear();
    for (const Source& source : sources) {
        if (source.weight > 0) Accumulate(states[source.state], source.time, source.weight, mask);
    }
    Settle(weight);
}

template <class Out>
void AnimatorPose::SampleTracks(const StateClip& state, float at, const uint8_t* mask, Out* out) {
    // Into a pose each track goes to its bone; into samples, to its curve's place.
    constexpr bool kByBone = std::is_same_v<Out, LocalPose>;
    for (const PoseLayout::Track<Vector3Curve>& track : state.positions) {
        if (mask[track.bone])
            out[kByBone ? track.bone : track.index].position = Sample(*track.curve, at);
    }
    for (const PoseLayout::Track<RotationCurve>& track : state.rotations) {
        if (mask[track.bone])
            out[kByBone ? track.bone : track.index].rotation = Sample(*track.curve, at);
    }
    for (const PoseLayout::Track<Vector3Curve>& track : state.scales) {
        if (mask[track.bone])
            out[kByBone ? track.bone : track.index].scale = Sample(*track.curve, at);
    }
}

void AnimatorPose::SampleCurves(const StateClip& state, float at, const uint8_t* mask,
                                std::vector<Sampled>& into) const {
    // Every curve is sampled before any is blended: a sampled value read back at once, as
    // the blend would, waits on the store of its return (a slow store-to-load forward).
    into.resize(state.bones.size());
    SampleTracks(state, at, mask, into.data());
}

void AnimatorPose::AddSample(Sum& sum, uint8_t parts, const Sampled& sample, float weight,
                             const Quaternion& into) {
    if (parts & PoseLayout::PositionPart) {
        sum.position += sample.position * weight;
        sum.positionWeight += weight;
    }
    if (parts & PoseLayout::RotationPart) {
        Quaternion q = sample.rotation;
        // q and -q are one turn: add the one on the side of the pose blended into.
        if (Quaternion::Dot(q, into) < 0) q = {-q.x, -q.y, -q.z, -q.w};
        sum.rotation = Add(sum.rotation, q, weight);
        sum.rotationWeight += weight;
        ++sum.rotations;
    }
    if (parts & PoseLayout::ScalePart) {
        sum.scale += sample.scale * weight;
        sum.scaleWeight += weight;
    }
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
            pose.rotation = UnitLength(
                Add({q.x * keep, q.y * keep, q.z * keep, q.w * keep}, sum.rotation, weight));
        }
    }
    if (sum.scaleWeight > 0)
        pose.scale = pose.scale * (1 - weight * sum.scaleWeight) + sum.scale * weight;
}

void AnimatorPose::Accumulate(const StateClip& state, double time, float weight,
                              const uint8_t* mask) {
    if (!state.clip) return;
    SampleCurves(state, CycleTime(*state.clip, time), mask, scratch_->samples);
    const Sampled* samples = scratch_->samples.data();
    for (size_t i = 0; i < state.bones.size(); ++i) {
        const int bone = state.bones[i];
        if (!mask[bone]) continue;
        Sum& sum = scratch_->sums[bone];
        if (sum.stamp != scratch_->stamp) {
            sum = Sum{};
            sum.stamp = scratch_->stamp;
            scratch_->touched.push_back(bone);
        }
        AddSample(sum, state.parts[i], samples[i], weight, scratch_->pose[bone].rotation);
    }
}

void AnimatorPose::BlendAlone(const StateClip& state, double time, float weight,
                              const uint8_t* mask) {
    // With one clip and no bone twice, each bone's sum is that clip's sample alone, scaled by
    // its weight: it settles at once (as SettleBone would settle it), without the bookkeeping
    // that gathers several sources per bone.
    if (!state.clip) return;
    const float at = CycleTime(*state.clip, time);
    const float keep = 1 - weight;
    if (keep == 0) {
        // The clip replaces the pose: its samples go straight in (a sampled rotation is of
        // unit length already; its sign is free, since nothing is blended with it).
        SampleTracks(state, at, mask, scratch_->pose.data());
        return;
    }
    SampleCurves(state, at, mask, scratch_->samples);
    for (size_t i = 0; i < state.bones.size(); ++i) {
        const int bone = state.bones[i];
        if (!mask[bone]) continue;
        LocalPose& pose = scratch_->pose[bone];
        BlendParts(pose, state.parts[i], pose, keep, scratch_->samples[i], weight);
    }
}

void AnimatorPose::BlendPair(const StateClip& first, const Source& firstSource,
                             const StateClip& second, const Source& secondSource, float layerWeight,
                             size_t layer, const uint8_t* mask) {
    // A cross-fade: the same sums as Accumulate and Settle make, paired bone by bone through
    // the clips' bone maps instead of gathered per bone across the sources.
    const std::vector<Sampled>& firstSamples = scratch_->samples;
    const std::vector<Sampled>& secondSamples = scratch_->pairedSamples;
    SampleCurves(first, CycleTime(*first.clip, firstSource.time), mask, scratch_->samples);
    SampleCurves(second, CycleTime(*second.clip, secondSource.time), mask, scratch_->pairedSamples);
    // Weights that make one (up to rounding) with clips that both animate all the layout
    // leave nothing of the pose below.
    const float below = 1 - layerWeight * (firstSource.weight + secondSource.weight);
    if (std::fabs(below) < kWholeWeightTolerance && first.coversLayout && second.coversLayout &&
        Unmasked(layer)) {
        CrossFade(first, firstSource.weight * layerWeight, second,
                  secondSource.weight * layerWeight);
        scratch_->started = true;
        return;
    }
    TakeRestPose();
    for (size_t bone = 0; bone < rest_.size(); ++bone) {
        const int a = first.curveOfBone[bone];
        const int b = second.curveOfBone[bone];
        if ((a < 0 && b < 0) || !mask[bone]) continue;
        LocalPose& pose = scratch_->pose[bone];
        Sum sum;
        if (a >= 0)
            AddSample(sum, first.parts[a], firstSamples[a], firstSource.weight, pose.rotation);
        // The second rotation goes on the side of the first, as in CrossFade (the short way
        // between them); the first is on the side of the pose.
        const bool paired = a >= 0 && (first.parts[a] & PoseLayout::RotationPart);
        if (b >= 0) {
            AddSample(sum, second.parts[b], secondSamples[b], secondSource.weight,
                      paired ? sum.rotation : pose.rotation);
        }
        SettleBone(pose, sum, layerWeight);
    }
}

void AnimatorPose::CrossFade(const StateClip& first, float firstWeight, const StateClip& second,
                             float secondWeight) {
    // Both clips move every animated part of every bone, with weights that make one: each
    // bone takes their weighted sum alone, the second rotation on the side of the first (the
    // short way between them).
    const Sampled* firstSamples = scratch_->samples.data();
    const Sampled* secondSamples = scratch_->pairedSamples.data();
    for (size_t bone = 0; bone < rest_.size(); ++bone) {
        const int a = first.curveOfBone[bone];
        const int b = second.curveOfBone[bone];
        BlendParts(scratch_->pose[bone], first.parts[a], firstSamples[a], firstWeight,
                   secondSamples[b], secondWeight);
    }
}

void AnimatorPose::Settle(float weight) {
    for (int bone : scratch_->touched)
        SettleBone(scratch_->pose[bone], scratch_->sums[bone], weight);
}

void AnimatorPose::Write() {
    if (!scratch_) return;
    TakeRestPose();  // no layer played
    // Any object destroyed since the transforms were taken may have been a bone.
    if (anchorsCleared_ != Object::AnchorsCleared()) Rebind();
    // Part by part, over the bones some clip animates it of. Every rotation of the pose is of
    // unit length: the rest pose's were stored so, clips keep their keys so, and every blend
    // ends in UnitLength.
    Transform* const* transforms = transforms_.data();
    const LocalPose* pose = scratch_->pose.data();
    for (int bone : layout_->positionBones) {
        if (Transform* transform = transforms[bone])
            transform->SetLocalPosition(pose[bone].position);
    }
    for (int bone : layout_->rotationBones) {
        if (Transform* transform = transforms[bone])
            transform->SetUnitLocalRotation(pose[bone].rotation);
    }
    for (int bone : layout_->scaleBones) {
        if (Transform* transform = transforms[bone]) transform->SetLocalScale(pose[bone].scale);
    }
    scratch_ = nullptr;
}

}  // namespace Engine
