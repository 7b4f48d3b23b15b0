#pragma once
// A controller checked and resolved for one animator: names turned into indices, bad
// transitions left out (with an error each). Built when an animator takes a controller, and
// immutable from then on: the animators of one kind of character share one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/ClipPlayback.h"

namespace Engine {

struct AnimatorGraph {
    struct Condition {
        int parameter;
        AnimatorParameterType type;  // the parameter's, taken once
        AnimatorController::ConditionMode mode;
        float threshold;
        bool operator==(const Condition&) const = default;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        float exitTime;  // negative: none
        float duration;  // seconds of cross-fade; 0: none
        bool canTransitionToSelf;
        bool operator==(const Transition&) const = default;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
        int speedParameter;  // -1: none
        bool operator==(const State&) const = default;
    };
    struct Layer {
        std::string name;
        float defaultWeight;
        std::vector<std::string> mask;
        int defaultState;  // -1 when the layer has no states
        std::vector<State> states;
        // Transitions from any state first, then the others, each group in authored order.
        std::vector<Transition> transitions;
        bool operator==(const Layer&) const = default;
    };

    static AnimatorGraph Build(const AnimatorController& controller,
                               const AnimatorParameters& parameters);
    // Build's graph, or one already built that is equal to it. Every animator tests its
    // transitions and reads its states each frame: one graph for all the animators of a kind
    // stays in the cache, where a copy each would be fetched from memory for every one.
    static std::shared_ptr<const AnimatorGraph> Shared(const AnimatorController& controller,
                                                       const AnimatorParameters& parameters);
    // The graph of no controller: no layers.
    static const std::shared_ptr<const AnimatorGraph>& Empty();

    // The first transition of `layer` to take from `state`, played as far as `playback`, or
    // null.
    static const Transition* Choose(const Layer& layer, int state, const ClipPlayback& playback,
                                    const AnimatorParameters& parameters);

    std::vector<Layer> layers;
    bool operator==(const AnimatorGraph&) const = default;
};

}  // namespace Engine
