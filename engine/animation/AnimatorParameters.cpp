/*
 * Keeps an animator's parameter values in an array parallel to their definitions, with a map from
 * name to index. Reset builds all three from a controller, and RestoreDefaults refills the values
 * alone. The named getters and setters go through Lookup, which checks both name and type and
 * gives null on a mismatch, so a wrong call changes nothing and a wrong read gives 0 or false. An
 * index stays valid until the next Reset.
 */
#include "engine/animation/AnimatorParameters.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

namespace Engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

void AnimatorParameters::Reset(const AnimatorController* controller) {
    defs_.clear();
    index_.clear();
    // Clearing this lets names already warned about be reported again under the new controller.
    reported_.clear();
    if (!controller) {
        values_.clear();
        return;
    }
    for (const auto& definition : controller->parameters) {
        // The first definition of a repeated name is kept. Skipped entries take no slot, so
        // indices can differ from positions in the controller's own list.
        if (definition.name.empty() || index_.contains(definition.name)) {
            Log::Error("Animator controller \"" + controller->name +
                       "\" has a nameless or repeated parameter \"" + definition.name +
                       "\"; it is ignored");
            continue;
        }
        // The size before the push is the index the definition is about to get, which keeps the
        // map and defs_ in step.
        index_.emplace(definition.name, static_cast<int>(defs_.size()));
        defs_.push_back(definition);
    }
    RestoreDefaults();
}

void AnimatorParameters::RestoreDefaults() {
    // Fresh values also zero the damping velocity and leave triggers unset, whatever default a
    // trigger was given.
    values_.assign(defs_.size(), Value{});
    for (size_t i = 0; i < defs_.size(); ++i) {
        const float start = defs_[i].defaultValue;
        switch (defs_[i].type) {
            case AnimatorParameterType::Float:
                values_[i].number = start;
                break;
            case AnimatorParameterType::Int:
                // Defaults are stored as floats, so an int default is rounded, halves away from
                // zero: 2.5 starts at 3.
                values_[i].integer = static_cast<int>(std::lround(start));
                break;
            case AnimatorParameterType::Bool:
                values_[i].flag = start != 0;
                break;
            case AnimatorParameterType::Trigger:
                break;
        }
    }
}

int AnimatorParameters::IndexOf(std::string_view name) const {
    // The map's transparent hash and comparison take the string_view as it is, so no temporary
    // string is built.
    auto it = index_.find(name);
    return it == index_.end() ? -1 : it->second;
}

void AnimatorParameters::SetTrigger(std::string_view name) {
    if (Value* value = Writable(name, AnimatorParameterType::Trigger)) value->flag = true;
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
    if (Value* value = Writable(name, AnimatorParameterType::Trigger)) value->flag = false;
}

bool AnimatorParameters::GetTrigger(std::string_view name) const {
    const Value* value = Lookup(name, AnimatorParameterType::Trigger);
    return value && value->flag;
}

void AnimatorParameters::SetBool(std::string_view name, bool flag) {
    if (Value* value = Writable(name, AnimatorParameterType::Bool)) value->flag = flag;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    const Value* value = Lookup(name, AnimatorParameterType::Bool);
    return value && value->flag;
}

void AnimatorParameters::SetInteger(std::string_view name, int number) {
    if (Value* value = Writable(name, AnimatorParameterType::Int)) value->integer = number;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    const Value* value = Lookup(name, AnimatorParameterType::Int);
    return value ? value->integer : 0;
}

void AnimatorParameters::SetFloat(std::string_view name, float number) {
    if (!std::isfinite(number)) {
        ReportOnce(name, "Animator on \"" + owner_ + "\" was given a non-finite value for \"" +
                             std::string(name) + "\"; it is ignored");
        return;
    }
    if (Value* value = Writable(name, AnimatorParameterType::Float)) {
        value->number = number;
        // A direct set stops any damped motion; otherwise the next damped call would carry on with
        // the old velocity from the new value.
        value->velocity = 0;
    }
}

void AnimatorParameters::SetFloat(std::string_view name, float target, float dampTime,
                                  float deltaTime) {
    // A damp time that is NaN or infinite also sets the target at once, through the overload
    // above, which does its own finite check.
    if (dampTime <= 0 || !std::isfinite(dampTime)) {
        SetFloat(name, target);
        return;
    }
    // Checked before the value is touched, since a single NaN would stay in the number and
    // velocity and spoil each later step.
    if (!std::isfinite(target) || !std::isfinite(deltaTime)) {
        ReportOnce(name, "Animator on \"" + owner_ + "\" was given a non-finite value for \"" +
                             std::string(name) + "\"; it is ignored");
        return;
    }
    if (Value* value = Writable(name, AnimatorParameterType::Float)) {
        // SmoothDamp updates the stored velocity as well as returning the new number, so the
        // motion continues smoothly from call to call. A negative frame time counts as 0.
        value->number = Math::SmoothDamp(value->number, target, value->velocity, dampTime,
                                         std::max(0.0f, deltaTime));
    }
}

float AnimatorParameters::GetFloat(std::string_view name) const {
    const Value* value = Lookup(name, AnimatorParameterType::Float);
    return value ? value->number : 0.0f;
}

AnimatorParameters::Value* AnimatorParameters::Writable(std::string_view name,
                                                        AnimatorParameterType type) {
    // The cast is sound because this method is not const, so the values it reaches belong to a
    // modifiable object.
    return const_cast<Value*>(Lookup(name, type));
}

const AnimatorParameters::Value* AnimatorParameters::Lookup(std::string_view name,
                                                            AnimatorParameterType type) const {
    const int index = IndexOf(name);
    if (index < 0) {
        ReportOnce(name,
                   "Animator on \"" + owner_ + "\" has no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (defs_[index].type != type) {
        ReportOnce(name, "Animator parameter \"" + std::string(name) + "\" on \"" + owner_ +
                             "\" is a " + TypeName(defs_[index].type) + ", not a " +
                             TypeName(type));
        return nullptr;
    }
    return &values_[index];
}

// The set is keyed by name alone, so after one warning other kinds of misuse of that name stay
// silent until Reset. It is mutable so that const getters can report too.
void AnimatorParameters::ReportOnce(std::string_view name, const std::string& message) const {
    if (reported_.insert(std::string(name)).second) Log::Warning(message);
}

}  // namespace Engine
