#pragma once
// Small helpers of the level controller's files. Every reference may be absent (unauthored, or
// destroyed meanwhile); each helper then does nothing.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/Text.h"

namespace ZelvoInteractive::Ostrel::Controllers::LevelHelpers {

inline void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Moves the object to the point: world position first, then world rotation.
inline void Place(const Engine::Ref<Engine::SceneObject>& object,
                  const Engine::Ref<Engine::SceneObject>& point) {
    if (!object || !point) return;
    object->transform.SetPosition(point->transform.Position());
    object->transform.SetRotation(point->transform.Rotation());
}

// A controls group that neither shows nor takes touches, or one fully in play.
inline void SetControlsInPlay(const Engine::Ref<Engine::InterfaceGroup>& group, bool inPlay) {
    if (!group) return;
    group->SetOpacity(inPlay ? 1.0f : 0.0f);
    group->SetInteractable(inPlay);
    group->SetCatchesTouches(inPlay);
}

// A whole number with at least two digits, the sign in front ("07", "90", "-01").
inline std::string TwoDigits(int64_t value) {
    const uint64_t magnitude =
        value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return value < 0 ? "-" + digits : digits;
}

// "mm:ss" as the timer and the sandbox clock show it.
inline std::string ClockText(int64_t first, int64_t second) {
    return TwoDigits(first) + ":" + TwoDigits(second);
}

// A sum of authored whole numbers, kept inside the 32-bit range instead of wrapping round.
inline int32_t SaturatedSum(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers::LevelHelpers
