#pragma once
// The live parameter values of one animator, looked up by name.
//
// Misuse is data, not a crash: an unknown name or a call of the wrong type (SetBool on a
// trigger) is ignored and logged once per name, and reads of unknown names give 0 or false.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace Engine {

class AnimatorParameters {
  public:
    // Takes the parameters of a controller at their default values.
    void Reset(const AnimatorController* controller);
    // Names the animated object in log lines.
    void SetOwner(std::string owner) { owner_ = std::move(owner); }
    // Back to the default values, keeping the set of parameters.
    void RestoreDefaults();

    // The index of a parameter for fast access, or -1.
    int IndexOf(std::string_view name) const;
    const AnimatorController::Parameter& Definition(int index) const { return defs_[index]; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Moves the float towards `target` as a critically damped spring that gets there in about
    // `dampTime` seconds; call it every frame with that frame's time. A damp time of 0 or less
    // sets the value at once.
    void SetFloat(std::string_view name, float target, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;

    // By index, for the state machine; no checks beyond the index.
    float FloatAt(int index) const { return values_[index].number; }
    int IntAt(int index) const { return values_[index].integer; }
    bool FlagAt(int index) const { return values_[index].flag; }
    void ClearTriggerAt(int index) { values_[index].flag = false; }

  private:
    struct Value {
        float number = 0;
        int integer = 0;
        bool flag = false;
        // Velocity of the damped float.
        float velocity = 0;
    };
    Value* Writable(std::string_view name, AnimatorParameterType type);
    const Value* Lookup(std::string_view name, AnimatorParameterType type) const;
    void ReportOnce(std::string_view name, const std::string& message) const;

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // The values first: the state machine reads them every frame, the rest only by name.
    std::vector<Value> values_;
    std::vector<AnimatorController::Parameter> defs_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> index_;
    std::string owner_;
    mutable std::unordered_set<std::string, StringHash, std::equal_to<>> reported_;
};

}  // namespace Engine
