/*
 * Holds a slider's value inside its range and turns pointer positions into values. The setters,
 * range changes and pointer hooks all end in Assign, which constrains the value, stores it if it
 * differs and runs the change handlers when asked to.
 */
#include "engine/interface/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/interface/InterfaceRect.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

namespace Engine {

void Slider::SetValue(float value) {
    Assign(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Assign(value, false);
}

void Slider::SetRange(float minValue, float maxValue) {
    // The negated comparison also catches a NaN bound, for which `<=` is false.
    if (!(minValue <= maxValue) || !std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::Warning("Slider \"" + Name() + "\": the range " + std::to_string(minValue) + " to " +
                     std::to_string(maxValue) + " is not a range; it stays " +
                     std::to_string(minValue_) + " to " + std::to_string(maxValue_));
        return;
    }
    minValue_ = minValue;
    maxValue_ = maxValue;
    // The bounds are stored first, so the old value is constrained by the new ones: 8 under a new
    // range of 0 to 5 becomes 5.
    Assign(value_, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Assign(value_, true);
}

float Slider::NormalizedValue() const {
    return Math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    // A fraction that is not a number stays one, and SetValue refuses it.
    SetValue(minValue_ + Math::Clamp01(fraction) * (maxValue_ - minValue_));
}

void Slider::OnPointerDown(const InterfacePointer& pointer) {
    SetFromPointer(pointer);
}

void Slider::OnPointerDrag(const InterfacePointer& pointer) {
    SetFromPointer(pointer);
}

float Slider::Constrain(float value) const {
    // With whole numbers on and a range of 0.5 to 2.5, the value 2.5 rounds to 3 and the second
    // clamp brings it back to 2.5.
    value = std::clamp(value, minValue_, maxValue_);
    // Rounding can step past a bound that is not whole itself; clamp once more.
    return wholeNumbers_ ? std::clamp(std::round(value), minValue_, maxValue_) : value;
}

void Slider::Assign(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Warning("Slider \"" + Name() + "\": value is not a number; it stays " +
                     std::to_string(value_));
        return;
    }
    const float constrained = Constrain(value);
    if (constrained == value_) return;
    // Stored before the handlers run, so a handler that reads Value() sees the new value.
    value_ = constrained;
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetFromPointer(const InterfacePointer& pointer) {
    const Rectangle rect = CanvasRectOf(GetSceneObject());
    // A rectangle without width would mean dividing by zero. Otherwise a pointer at x = 150 on a
    // rectangle from 100 to 300 gives the fraction 0.25.
    if (rect.Width() <= 0) return;
    SetNormalizedValue((pointer.canvasPosition.x - rect.min.x) / rect.Width());
}

}  // namespace Engine
