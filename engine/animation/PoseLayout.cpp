/*
 * Turns the clips of an animator graph into index tables: bone names become integers shared by all
 * layers, and each state's curves are listed by the part of the pose they move. For returns a
 * table still in use for the same clips, or has Build make one. Build first gathers bones and
 * curves from every state, then derives the lists and flags that need the full set of bones.
 */
#include "engine/animation/PoseLayout.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<const PoseLayout> PoseLayout::For(const AnimatorGraph& graph) {
    // Few distinct sets of clips play at once (one per kind of character): a short list.
    thread_local std::vector<std::weak_ptr<const PoseLayout>> built;
    // The list holds weak references, so a table lives only as long as its users; dropping expired
    // entries keeps the search short.
    std::erase_if(built,
                  [](const std::weak_ptr<const PoseLayout>& entry) { return entry.expired(); });
    for (const std::weak_ptr<const PoseLayout>& entry : built) {
        std::shared_ptr<const PoseLayout> layout = entry.lock();
        // The lock can still give null, as another thread may release the last reference after the
        // erase above.
        if (layout && layout->IsFor(graph)) return layout;
    }
    std::shared_ptr<const PoseLayout> layout = Build(graph);
    built.push_back(layout);
    return layout;
}

// Compares clips by identity, not content, in the order Build stored them. With layers of two and
// three states, the second layer's first clip is clips_[2]. State counts are checked before a
// layer's clips are read, which keeps the running index within clips_.
bool PoseLayout::IsFor(const AnimatorGraph& graph) const {
    if (states.size() != graph.layers.size()) return false;
    size_t clip = 0;
    for (size_t layer = 0; layer < states.size(); ++layer) {
        const std::vector<AnimatorGraph::State>& graphStates = graph.layers[layer].states;
        if (states[layer].size() != graphStates.size()) return false;
        for (const AnimatorGraph::State& state : graphStates) {
            if (clips_[clip++] != state.clip) return false;
        }
    }
    return true;
}

// Bones are numbered in order of first appearance. A new one gets an empty parts entry at the same
// index, so both vectors must grow together.
int PoseLayout::BoneIndex(const std::string& name) {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i] == name) return static_cast<int>(i);
    }
    bones.push_back(name);
    parts.push_back(0);
    return static_cast<int>(bones.size()) - 1;
}

std::shared_ptr<PoseLayout> PoseLayout::Build(const AnimatorGraph& graph) {
    auto layout = std::make_shared<PoseLayout>();
    for (const AnimatorGraph::Layer& layer : graph.layers) {
        std::vector<StateClip>& states = layout->states.emplace_back();
        for (const AnimatorGraph::State& state : layer.states) {
            // Holds the clip for the bare pointers taken below. Null clips are stored too, or the
            // running index in IsFor would slip.
            layout->clips_.push_back(state.clip);
            StateClip& entry = states.emplace_back();
            entry.clip = state.clip.get();
            // The empty entry stays, so that state indices match the graph's.
            if (!entry.clip) continue;
            for (const BoneCurves& curves : entry.clip->Curves()) {
                const int bone = layout->BoneIndex(curves.bone);
                const auto parts =
                    static_cast<uint8_t>((curves.position.empty() ? 0 : PositionPart) |
                                         (curves.rotation.empty() ? 0 : RotationPart) |
                                         (curves.scale.empty() ? 0 : ScalePart));
                layout->parts[bone] |= parts;
                // A second set of curves for one bone rules out the bone-to-curve table, which has
                // room for one curve index per bone.
                if (std::find(entry.bones.begin(), entry.bones.end(), bone) != entry.bones.end())
                    entry.distinctBones = false;
                // Taken before the push, so it is this curve's place in both entry.bones and
                // entry.parts.
                const int index = static_cast<int>(entry.bones.size());
                entry.bones.push_back(bone);
                entry.parts.push_back(parts);
                if (parts & PositionPart)
                    entry.positions.push_back({&curves.position, bone, index});
                if (parts & RotationPart)
                    entry.rotations.push_back({&curves.rotation, bone, index});
                if (parts & ScalePart) entry.scales.push_back({&curves.scale, bone, index});
            }
        }
    }
    // Only now are all the bones known.
    for (size_t bone = 0; bone < layout->bones.size(); ++bone) {
        const int index = static_cast<int>(bone);
        if (layout->parts[bone] & PositionPart) layout->positionBones.push_back(index);
        if (layout->parts[bone] & RotationPart) layout->rotationBones.push_back(index);
        if (layout->parts[bone] & ScalePart) layout->scaleBones.push_back(index);
    }
    for (std::vector<StateClip>& states : layout->states) {
        for (StateClip& state : states) {
            if (!state.distinctBones) continue;
            state.curveOfBone.assign(layout->bones.size(), -1);
            for (size_t i = 0; i < state.bones.size(); ++i)
                state.curveOfBone[state.bones[i]] = static_cast<int>(i);
            state.coversLayout = state.clip != nullptr;
            for (size_t bone = 0; bone < layout->bones.size(); ++bone) {
                // The test for -1 must come before parts is indexed. Since the layout's parts are
                // the union over all states, a clip that only rotates a bone which another clip
                // also moves does not cover the layout.
                const int curve = state.curveOfBone[bone];
                if (curve < 0 || state.parts[curve] != layout->parts[bone])
                    state.coversLayout = false;
            }
        }
    }
    return layout;
}

}  // namespace Engine
