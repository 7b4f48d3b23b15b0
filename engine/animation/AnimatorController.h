#pragma once
// The definition an animator runs: parameters, and layers of states joined by transitions.
// Content builds controllers in C++ and shares them between animators:
//
//   auto controller = std::make_shared<AnimatorController>();
//   controller->name = "Fader";
//   controller->AddTrigger("FadeOut");
//   controller->AddFloat("Speed", 1.0f);
//   AnimatorController::Layer& base = controller->AddLayer("Base");
//   base.AddState("Clear", clearClip);
//   base.AddState("Covering", fadeOutClip).speedParameter = "Speed";
//   base.AddTransition("Clear", "Covering").If("FadeOut");
//   base.AddAnyStateTransition("Hit").If("Hit");
//   base.AddTransition("Covering", "Covered").exitTime = 1.0f;
//
// References returned by the Add functions stay valid while more is added. Names are checked
// when an animator takes the controller (Animator::SetController): a transition that names an
// unknown state or parameter, or tests a parameter in a way its type does not allow, is left
// out with an error that says which.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Resources.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

class AnimatorController : public Resource {
  public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        // The starting value: the number for floats and ints (ints round), non-zero for true.
        float defaultValue = 0;
    };

    enum class ConditionMode {
        If,        // bool or trigger is set
        IfNot,     // bool is clear
        Greater,   // float or int above the threshold
        Less,      // float or int below the threshold
        Equals,    // int equal to the threshold
        NotEqual,  // int not equal to the threshold
    };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };

    struct State {
        std::string name;
        // A state without a clip idles: no events, and a normalised time that stays 0.
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        // When set, the name of a float parameter that multiplies `speed`.
        std::string speedParameter;
    };

    // Taken when every condition holds and, with an exit time, once the source state has
    // played that far (in lengths of its clip). Triggers among the conditions are cleared when
    // the transition is taken. With a duration the poses cross-fade: the state left keeps
    // playing (without events) while its weight falls linearly to 0 over that many seconds of
    // the animator's clock; without one the new state takes over at once. A transition taken
    // during a fade fades from the state being faded to; the one being left is dropped.
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration = 0;
        // For transitions from any state: whether they may restart the state they lead to.
        // Clear it for transitions on bools and numbers, which would restart every frame.
        bool canTransitionToSelf = true;

        Transition& If(std::string parameter);
        Transition& IfNot(std::string parameter);
        Transition& Greater(std::string parameter, float threshold);
        Transition& Less(std::string parameter, float threshold);
        Transition& Equals(std::string parameter, int value);
        Transition& NotEqual(std::string parameter, int value);
    };

    struct Layer {
        std::string name;
        // 0..1. Events and clip ends of a layer at weight 0 are not delivered, though its
        // states keep playing.
        float defaultWeight = 1;
        // The bones the layer poses: each name covers that bone and every bone below it
        // ("Spine" for an upper body). Empty: every bone.
        std::vector<std::string> mask;
        // Empty: the first state.
        std::string defaultState;
        std::deque<State> states;
        // Checked in order each frame, those from any state first; the first that holds wins.
        std::deque<Transition> transitions;

        State& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                        float speed = 1);
        Transition& AddTransition(std::string from, std::string to);
        Transition& AddAnyStateTransition(std::string to);
    };

    Parameter& AddFloat(std::string parameterName, float defaultValue = 0);
    Parameter& AddInt(std::string parameterName, int defaultValue = 0);
    Parameter& AddBool(std::string parameterName, bool defaultValue = false);
    Parameter& AddTrigger(std::string parameterName);
    Layer& AddLayer(std::string layerName, float defaultWeight = 1);

    // Names the controller in log lines about its definition.
    std::string name;
    std::deque<Parameter> parameters;
    std::deque<Layer> layers;
};

}  // namespace Engine
