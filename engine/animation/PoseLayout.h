#pragma once
// The curve tables of an animator's clips: the bones they move, which parts of each, and for
// each clip which curve moves which bone. They follow from the clips alone, which are immutable,
// so every animator that plays the same clips in the same layers and states shares one table,
// built once and warm in the cache for all of them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorGraph.h"

namespace Engine {

class PoseLayout {
  public:
    enum Part : uint8_t { PositionPart = 1, RotationPart = 2, ScalePart = 4 };
    // One curve of a clip for one part of a bone.
    template <class Curve>
    struct Track {
        const Curve* curve;
        int bone;
        int index;  // of the curve's BoneCurves in the clip
    };
    struct StateClip {
        const AnimationClip* clip = nullptr;
        std::vector<int> bones;      // per curve of the clip: its bone
        std::vector<uint8_t> parts;  // per curve of the clip: the parts it animates
        // No bone has two curves: a lone clip on its layer then blends straight into the pose,
        // and a cross-fade pairs the curves of its two clips bone by bone.
        bool distinctBones = true;
        // Per bone: the curve that moves it, -1 for none (distinct bones only).
        std::vector<int> curveOfBone;
        // Every part of every bone that some clip of the table animates has a curve here:
        // played alone at full weight, the clip leaves nothing of the rest pose.
        bool coversLayout = false;
        // The clip's curves part by part, so that sampling walks them without testing parts.
        std::vector<Track<Vector3Curve>> positions;
        std::vector<Track<RotationCurve>> rotations;
        std::vector<Track<Vector3Curve>> scales;
    };

    // The table of the graph's clips: one already built for the same clips if there is one.
    static std::shared_ptr<const PoseLayout> For(const AnimatorGraph& graph);

    std::vector<std::string> bones;  // names, in the order the clips first name them
    std::vector<uint8_t> parts;      // per bone: the parts some clip animates
    // Per part: the bones some clip animates it of, in order.
    std::vector<int> positionBones, rotationBones, scaleBones;
    std::vector<std::vector<StateClip>> states;  // [layer][state]

  private:
    static std::shared_ptr<PoseLayout> Build(const AnimatorGraph& graph);
    bool IsFor(const AnimatorGraph& graph) const;
    int BoneIndex(const std::string& name);

    // The clips it was made from, held so that no other clip takes their addresses.
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace Engine
