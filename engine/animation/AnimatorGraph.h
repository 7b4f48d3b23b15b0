#pragma once
// A controller checked and resolved for one animator: names turned into indices, bad
// transitions left out (with an error each). Built when an animator takes a controller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"

namespace Engine {

struct AnimatorGraph {
    struct Condition {
        int parameter;
        AnimatorController::ConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        float exitTime;  // negative: none
        float duration;  // seconds of cross-fade; 0: none
        bool canTransitionToSelf;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed;
        int speedParameter;  // -1: none
    };
    struct Layer {
        std::string name;
        float defaultWeight;
        std::vector<std::string> mask;
        int defaultState;  // -1 when the layer has no states
        std::vector<State> states;
        // Transitions from any state first, then the others, each group in authored order.
        std::vector<Transition> transitions;
    };

    static AnimatorGraph Build(const AnimatorController& controller,
                               const AnimatorParameters& parameters);

    // The first transition of `layer` to take from `state`, or null.
    static const Transition* Choose(const Layer& layer, int state, double normalizedTime,
                                    const AnimatorParameters& parameters);

    std::vector<Layer> layers;
};

}  // namespace Engine
