/*
 * Fills in a controller's definition as plain data, without checking names or running anything.
 * Each Add function appends one entry and returns a reference to it, so the caller can set the
 * remaining fields in place. The condition functions return the transition itself, which lets
 * several tests be chained onto one AddTransition call.
 */
#include "engine/animation/AnimatorController.h"

namespace Engine {

using Transition = AnimatorController::Transition;
using Mode = AnimatorController::ConditionMode;

Transition& Transition::If(std::string parameter) {
    // Appends rather than replaces, so If("A").IfNot("B") leaves two conditions that must both
    // hold. The threshold of 0 is only a filler for this mode.
    conditions.push_back({std::move(parameter), Mode::If, 0});
    return *this;
}

Transition& Transition::IfNot(std::string parameter) {
    conditions.push_back({std::move(parameter), Mode::IfNot, 0});
    return *this;
}

Transition& Transition::Greater(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), Mode::Greater, threshold});
    return *this;
}

Transition& Transition::Less(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), Mode::Less, threshold});
    return *this;
}

Transition& Transition::Equals(std::string parameter, int value) {
    // Thresholds share one float field, so the int is converted; whole numbers up to 16,777,216 in
    // size come through exactly.
    conditions.push_back({std::move(parameter), Mode::Equals, static_cast<float>(value)});
    return *this;
}

Transition& Transition::NotEqual(std::string parameter, int value) {
    conditions.push_back({std::move(parameter), Mode::NotEqual, static_cast<float>(value)});
    return *this;
}

AnimatorController::State& AnimatorController::Layer::AddState(
    std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed) {
    // The empty last field is speedParameter, which leaves the speed unscaled until the caller
    // names one.
    return states.emplace_back(State{std::move(stateName), std::move(clip), speed, {}});
}

Transition& AnimatorController::Layer::AddTransition(std::string from, std::string to) {
    // The deque grows without moving its elements, which keeps earlier references usable; a vector
    // would break them.
    Transition& transition = transitions.emplace_back();
    transition.from = std::move(from);
    transition.to = std::move(to);
    return transition;
}

Transition& AnimatorController::Layer::AddAnyStateTransition(std::string to) {
    // An empty source name is what marks a transition as leaving any state, so passing "" to
    // AddTransition has the same effect.
    return AddTransition("", std::move(to));
}

AnimatorController::Parameter& AnimatorController::AddFloat(std::string parameterName,
                                                            float defaultValue) {
    return parameters.emplace_back(
        Parameter{std::move(parameterName), AnimatorParameterType::Float, defaultValue});
}

AnimatorController::Parameter& AnimatorController::AddInt(std::string parameterName,
                                                          int defaultValue) {
    return parameters.emplace_back(Parameter{std::move(parameterName), AnimatorParameterType::Int,
                                             static_cast<float>(defaultValue)});
}

AnimatorController::Parameter& AnimatorController::AddBool(std::string parameterName,
                                                           bool defaultValue) {
    // Bools are stored as numbers too: true becomes 1 and false 0, matching the non-zero test for
    // true.
    return parameters.emplace_back(Parameter{std::move(parameterName), AnimatorParameterType::Bool,
                                             defaultValue ? 1.0f : 0.0f});
}

AnimatorController::Parameter& AnimatorController::AddTrigger(std::string parameterName) {
    // A trigger takes no default from the caller and starts unset.
    return parameters.emplace_back(
        Parameter{std::move(parameterName), AnimatorParameterType::Trigger, 0});
}

AnimatorController::Layer& AnimatorController::AddLayer(std::string layerName,
                                                        float defaultWeight) {
    Layer& layer = layers.emplace_back();
    layer.name = std::move(layerName);
    // The weight is stored as given, with no clamping to 0..1 at this point.
    layer.defaultWeight = defaultWeight;
    return layer;
}

}  // namespace Engine
