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
    bool Empty() const { return bones_.empty(); }

    // Starts a frame's pose from the rest pose (binding the bones below `root` first).
    void Begin(SceneObject& root);
    void AddLayer(size_t layer, float weight, std::span<const Source> sources);
    // Writes the blended pose to the bones.
    void Write() const;

  private:
    enum Part : uint8_t { PositionPart = 1, RotationPart = 2, ScalePart = 4 };
    // The rotations lead their structures, 16-byte aligned: the blend reads each one whole
    // right after it was written, which is quick only when the read lines up with the store.
    struct alignas(16) LocalPose {
        Quaternion rotation;
        Vector3 position;
        Vector3 scale = Vector3::One();
    };
    struct Bone {
        std::string name;
        uint8_t parts = 0;  // animated by some clip
        Ref<SceneObject> object;
        LocalPose rest;
    };
    // A layer's weighted sum for one bone, filled in by its sources.
    struct alignas(16) Sum {
        Quaternion rotation{0, 0, 0, 0};
        Vector3 position;
        Vector3 scale;
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
        // How many clips added a rotation.
        uint8_t rotations = 0;
        uint32_t stamp = 0;  // the AddLayer call that last touched it
    };
    // One curve's values at the clip time, before blending.
    struct alignas(16) Sampled {
        Quaternion rotation;
        Vector3 position;
        Vector3 scale;
    };
    struct StateClip {
        const AnimationClip* clip = nullptr;
        std::vector<int> bones;      // per curve of the clip: its bone
        std::vector<uint8_t> parts;  // per curve of the clip: the parts it animates
        // No bone has two curves: a lone clip on its layer then blends straight into the pose.
        bool distinctBones = true;
    };

    int BoneIndex(const std::string& name);
    void Bind(SceneObject& root);
    // The samples of the clip's curves at `at`, one per curve, valid until the next call.
    const Sampled* SampleCurves(const StateClip& state, float at, const uint8_t* mask);
    void Accumulate(const StateClip& state, double time, float weight, const uint8_t* mask);
    void BlendAlone(const StateClip& state, double time, float weight, float layerWeight,
                    const uint8_t* mask);
    void Settle(float weight);
    static void AddSample(Sum& sum, uint8_t parts, const Sampled& sample, float weight,
                          const Quaternion& into);
    static void SettleBone(LocalPose& pose, const Sum& sum, float weight);

    std::vector<Bone> bones_;
    // [layer][state]
    std::vector<std::vector<StateClip>> states_;
    // [layer][bone]: 1 when the layer may move the bone.
    std::vector<std::vector<uint8_t>> masks_;
    std::vector<std::vector<std::string>> maskNames_;
    std::vector<LocalPose> pose_;
    std::vector<Sum> sums_;
    std::vector<int> touched_;
    std::vector<Sampled> samples_;
    uint32_t stamp_ = 0;
    bool bound_ = false;
};

}  // namespace Engine
