/*
 * Resolves an authored animator controller into a graph of indices and picks the transition to
 * take from it. Build runs the Builder over each layer, states first and then the transitions,
 * whose names are looked up in those states and in the given parameters. Shared wraps Build and
 * hands out an equal graph already alive on the same thread. Choose walks a layer's transitions in
 * stored order and tests their conditions through Holds. The parameter indices in a graph fit only
 * parameters laid out in the same order as those it was built with.
 */
#include "engine/animation/AnimatorGraph.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/log/Log.h"

namespace Engine {
namespace {

using Mode = AnimatorController::ConditionMode;
using Type = AnimatorParameterType;

// Decides which tests a parameter type allows, so that Holds can read the value without checking
// its type. A trigger takes If but not IfNot, and floats take Greater and Less but neither
// equality test.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::IfNot:
            return type == Type::Bool;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    return false;
}

// Of states with the same name the first one wins; -1 means no match.
int StateIndex(const AnimatorGraph::Layer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

struct Builder {
    const AnimatorParameters& parameters;
    const std::string& controller;

    void Fail(const AnimatorGraph::Layer& layer, const std::string& why) const {
        Log::Error("Animator controller \"" + controller + "\", layer \"" + layer.name +
                   "\": " + why);
    }

    std::vector<AnimatorGraph::State> States(const AnimatorController::Layer& source,
                                             const AnimatorGraph::Layer& layer) const {
        std::vector<AnimatorGraph::State> states;
        for (const auto& state : source.states) {
            int speedParameter = -1;
            if (!state.speedParameter.empty()) {
                speedParameter = parameters.IndexOf(state.speedParameter);
                // The index is tested first because Definition does not check it. A bad speed
                // parameter costs the state only that link: the state itself stays, so positions
                // in the list still match the authored ones.
                if (speedParameter < 0 ||
                    parameters.Definition(speedParameter).type != Type::Float) {
                    Fail(layer, "state \"" + state.name + "\" takes its speed from \"" +
                                    state.speedParameter + "\", which is not a float parameter");
                    speedParameter = -1;
                }
            }
            states.push_back({state.name, state.clip, state.speed, speedParameter});
        }
        return states;
    }

    std::optional<AnimatorGraph::Condition> Resolve(const AnimatorController::Condition& source,
                                                    const AnimatorGraph::Layer& layer,
                                                    const std::string& label) const {
        const int index = parameters.IndexOf(source.parameter);
        if (index < 0) {
            Fail(layer, label + " tests the unknown parameter \"" + source.parameter + "\"");
            return std::nullopt;
        }
        const Type type = parameters.Definition(index).type;
        if (!ModeFits(source.mode, type)) {
            Fail(layer, label + " tests \"" + source.parameter +
                            "\" in a way its type does not "
                            "allow");
            return std::nullopt;
        }
        return AnimatorGraph::Condition{index, type, source.mode, source.threshold};
    }

    std::optional<AnimatorGraph::Transition> Resolve(const AnimatorController::Transition& source,
                                                     const AnimatorGraph::Layer& layer) const {
        const std::string label =
            "the transition " +
            (source.from.empty() ? std::string("from any state") : "from \"" + source.from + "\"") +
            " to \"" + source.to + "\"";
        // A missing exit time is stored as -1, which Choose takes as none. A negative or
        // non-finite duration becomes 0: -0.2 gives 0, while 0.25 stays.
        AnimatorGraph::Transition transition{
            -1,
            StateIndex(layer, source.to),
            {},
            source.exitTime.value_or(-1.0f),
            std::isfinite(source.duration) ? std::max(0.0f, source.duration) : 0.0f,
            source.canTransitionToSelf};
        if (!source.from.empty()) transition.from = StateIndex(layer, source.from);
        // An index of -1 in from stands both for any state and for a name not found, so the
        // authored name is tested too. Otherwise a misspelt source would become a transition from
        // any state.
        if (transition.to < 0 || (!source.from.empty() && transition.from < 0)) {
            Fail(layer, label + " names an unknown state; it is left out");
            return std::nullopt;
        }
        // An empty condition list counts as holding in Choose, so without an exit time the
        // transition would be taken at the first test.
        if (source.conditions.empty() && !source.exitTime) {
            Fail(layer, label + " has neither conditions nor an exit time; it is left out");
            return std::nullopt;
        }
        for (const auto& condition : source.conditions) {
            auto resolved = Resolve(condition, layer, label);
            // One bad condition drops the whole transition; leaving out the condition alone would
            // let the transition fire more readily than authored.
            if (!resolved) return std::nullopt;
            transition.conditions.push_back(*resolved);
        }
        return transition;
    }

    AnimatorGraph::Layer Layer(const AnimatorController::Layer& source) const {
        AnimatorGraph::Layer layer{
            source.name, std::clamp(source.defaultWeight, 0.0f, 1.0f), source.mask, -1, {}, {}};
        // The states must be in place before any transition is resolved, since StateIndex searches
        // layer.states.
        layer.states = States(source, layer);
        if (!layer.states.empty()) {
            layer.defaultState =
                source.defaultState.empty() ? 0 : StateIndex(layer, source.defaultState);
            if (layer.defaultState < 0) {
                Fail(layer, "the default state \"" + source.defaultState +
                                "\" does not exist; the first state is used");
                layer.defaultState = 0;
            }
        }
        // Transitions from any state are checked before those of the current state.
        for (bool anyState : {true, false}) {
            for (const auto& transition : source.transitions) {
                // Authored as A from Idle, B from any state, C from Run, the two rounds store B,
                // A, C.
                if (transition.from.empty() != anyState) continue;
                if (auto resolved = Resolve(transition, layer))
                    layer.transitions.push_back(std::move(*resolved));
            }
        }
        return layer;
    }
};

bool Holds(const AnimatorGraph::Condition& condition, const AnimatorParameters& parameters) {
    // Every animator tests its transitions every frame: only the value the mode needs is read.
    const auto number = [&] {
        return condition.type == Type::Int
                   ? static_cast<float>(parameters.IntAt(condition.parameter))
                   : parameters.FloatAt(condition.parameter);
    };
    switch (condition.mode) {
        case Mode::If:
            return parameters.FlagAt(condition.parameter);
        case Mode::IfNot:
            return !parameters.FlagAt(condition.parameter);
        case Mode::Greater:
            return number() > condition.threshold;
        case Mode::Less:
            return number() < condition.threshold;
        case Mode::Equals:
            // The threshold is a float, so it is rounded to a whole number first, halves away from
            // zero: 2.5 compares as 3.
            return parameters.IntAt(condition.parameter) == std::lround(condition.threshold);
        case Mode::NotEqual:
            return parameters.IntAt(condition.parameter) != std::lround(condition.threshold);
    }
    return false;
}

}  // namespace

AnimatorGraph AnimatorGraph::Build(const AnimatorController& controller,
                                   const AnimatorParameters& parameters) {
    Builder builder{parameters, controller.name};
    AnimatorGraph graph;
    for (const auto& layer : controller.layers)
        graph.layers.push_back(builder.Layer(layer));
    return graph;
}

std::shared_ptr<const AnimatorGraph> AnimatorGraph::Shared(const AnimatorController& controller,
                                                           const AnimatorParameters& parameters) {
    auto graph = std::make_shared<const AnimatorGraph>(Build(controller, parameters));
    // Few kinds of characters play at once: a short list. A controller changed after some
    // animators took it builds a graph of its own, equal to none of theirs.
    thread_local std::vector<std::weak_ptr<const AnimatorGraph>> built;
    // The list holds weak pointers and keeps no graph alive; entries whose last animator is gone
    // are dropped before the search.
    std::erase_if(built,
                  [](const std::weak_ptr<const AnimatorGraph>& entry) { return entry.expired(); });
    for (const std::weak_ptr<const AnimatorGraph>& entry : built) {
        std::shared_ptr<const AnimatorGraph> kept = entry.lock();
        // Clips compare by pointer, so graphs match only when their states use the same clip
        // objects. On a match the graph just built is discarded.
        if (kept && *kept == *graph) return kept;
    }
    built.push_back(graph);
    return graph;
}

const std::shared_ptr<const AnimatorGraph>& AnimatorGraph::Empty() {
    static const std::shared_ptr<const AnimatorGraph> empty = std::make_shared<AnimatorGraph>();
    return empty;
}

// The first match wins, so stored order is priority. The parameters are const here: a trigger that
// lets a transition through stays set until it is cleared elsewhere.
const AnimatorGraph::Transition* AnimatorGraph::Choose(const Layer& layer, int state,
                                                       const ClipPlayback& playback,
                                                       const AnimatorParameters& parameters) {
    for (const Transition& transition : layer.transitions) {
        if (transition.from >= 0 && transition.from != state) continue;
        // Without this, a transition from any state to Run whose condition stays true would be
        // chosen again while Run is already the state.
        if (transition.from < 0 && transition.to == state && !transition.canTransitionToSelf)
            continue;
        // An exit time of 0.75 holds the transition back until NormalizedTime reaches 0.75, and
        // the conditions must hold then as well.
        if (transition.exitTime >= 0 && playback.NormalizedTime() < transition.exitTime) continue;
        const bool allHold =
            std::all_of(transition.conditions.begin(), transition.conditions.end(),
                        [&](const Condition& condition) { return Holds(condition, parameters); });
        if (allHold) return &transition;
    }
    return nullptr;
}

}  // namespace Engine
