#pragma once
// The bone poses of one animator: the bones its clips' curves move, the pose each bone had
// before the animator first moved it (its rest pose), and each frame's blend of what the
// layers play into one local pose per bone.
//
// Blending, per bone and per part of the pose (position, rotation, scale): the pose starts
// from the rest pose; each layer in order blends towards its own value by the layer's weight,
// where the layer's value is the weighted sum of the clips it plays (one, or two during a
// cross-fade), filled up to full weight with the pose the layers below left. A layer moves
// only the bones of its mask. Only the parts that some clip of the controller animates are
// written; the others stay as code left them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/PoseLayout.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class AnimatorPose {
  public:
    // One clip a layer plays this frame.
    struct Source {
        int state;
        double time;  // clip time played, as ClipPlayback::Time
        float weight;
    };

    // Learns the bones from the graph's clips; bound to objects at the first Blend.
    void Build(const AnimatorGraph& graph);
    bool Empty() const { return !layout_ || layout_->bones.empty(); }

    // A frame's pose: Begin, AddLayer for each layer in order, then Write, with no other
    // animator's pose begun in between (they share one scratch pose per thread).
    // Starts a frame's pose from the rest pose (binding the bones below `root` first).
    void Begin(SceneObject& root);
    void AddLayer(size_t layer, float weight, std::span<const Source> sources);
    // Writes the blended pose to the bones.
    void Write();

  private:
    using StateClip = PoseLayout::StateClip;
    // The rotations lead their structures, 16-byte aligned: the blend reads each one whole
    // right after it was written, which is quick only when the read lines up with the store.
    struct alignas(16) LocalPose {
        Quaternion rotation;
        Vector3 position;
        Vector3 scale = Vector3::One();
    };
    // A layer's weighted sum for one bone, filled in by its sources.
    struct alignas(16) Sum {
        Quaternion rotation{0, 0, 0, 0};
        Vector3 position;
        Vector3 scale;
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
        // How many clips added a rotation.
        uint8_t rotations = 0;
        uint64_t stamp = 0;  // the AddLayer call that last touched it
    };
    // One curve's values at the clip time, before blending.
    struct alignas(16) Sampled {
        Quaternion rotation;
        Vector3 position;
        Vector3 scale;
    };
    // What a frame's blend works in, alive only from Begin to Write: one per thread, shared by
    // every animator, so it stays in the cache from one animator to the next.
    struct Scratch {
        std::vector<LocalPose> pose;
        std::vector<Sum> sums;
        std::vector<int> touched;
        std::vector<Sampled> samples;
        std::vector<Sampled> pairedSamples;
        uint64_t stamp = 0;
        // `pose` holds every animated part of every bone: the rest pose, or what a layer that
        // replaced all of it wrote. Until then it holds the last animator's leftovers.
        bool started = false;
    };
    static Scratch& ThreadScratch();

    void Bind(SceneObject& root);
    // Takes the bones' transforms again from their objects, dropping the destroyed ones.
    void Rebind();
    // Starts the pose from the rest pose unless a layer has started it already. Deferred
    // until a layer needs it: a first layer that replaces every animated part of every bone
    // never reads the rest pose, and copying it would fetch it for nothing.
    void TakeRestPose();
    // The layer moves every bone (no mask).
    bool Unmasked(size_t layer) const { return layer < 64 && (unmaskedLayers_ >> layer & 1); }
    // Samples the clip's curves at `at` into `out`: a pose (by bone) or samples (by curve).
    template <class Out>
    static void SampleTracks(const StateClip& state, float at, const uint8_t* mask, Out* out);
    // The samples of the clip's curves at `at`, one per curve, into `into`.
    void SampleCurves(const StateClip& state, float at, const uint8_t* mask,
                      std::vector<Sampled>& into) const;
    void Accumulate(const StateClip& state, double time, float weight, const uint8_t* mask);
    // One clip, at `weight` (its own times the layer's).
    void BlendAlone(const StateClip& state, double time, float weight, const uint8_t* mask);
    void BlendPair(const StateClip& first, const Source& firstSource, const StateClip& second,
                   const Source& secondSource, float layerWeight, size_t layer,
                   const uint8_t* mask);
    void CrossFade(const StateClip& first, float firstWeight, const StateClip& second,
                   float secondWeight);
    void Settle(float weight);
    // Inline: the cross-fade's loop keeps its sums in registers.
    static inline void AddSample(Sum& sum, uint8_t parts, const Sampled& sample, float weight,
                                 const Quaternion& into);
    static inline void SettleBone(LocalPose& pose, const Sum& sum, float weight);

    // What every frame reads comes first, in as few cache lines as it takes.
    std::shared_ptr<const PoseLayout> layout_;
    // Per bone of the layout: its object's transform (null when there is no such bone or it
    // was destroyed), taken once so the frame's writes go straight to it.
    std::vector<Transform*> transforms_;
    // Object::AnchorsCleared() when the transforms were taken.
    uint64_t anchorsCleared_ = 0;
    std::vector<LocalPose> rest_;
    // [layer * bones + bone]: 1 when the layer may move the bone.
    std::vector<uint8_t> masks_;
    // Bit per layer (of the first 64) that may move every bone.
    uint64_t unmaskedLayers_ = 0;
    Scratch* scratch_ = nullptr;  // from Begin to Write
    bool bound_ = false;
    // Per bone of the layout: its object, kept to take the transforms again.
    std::vector<Ref<SceneObject>> objects_;
    std::vector<std::vector<std::string>> maskNames_;  // [layer]
};

}  // namespace Engine
