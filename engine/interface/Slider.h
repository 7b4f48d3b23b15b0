#pragma once
// A slider: a value between a minimum and a maximum, set by the player by pressing or dragging
// along the slider's rectangle from left (minimum) to right (maximum).
//
// Change handlers run whenever the value changes, from the player or from code; the
// ...WithoutNotify setter is for code that loads a stored value and must not react to it.
#include "engine/core/Event.h"
#include "engine/interface/Selectable.h"

namespace Engine {

class Slider : public Selectable {
  public:
    float Value() const { return value_; }
    // Clamped to the range (and rounded when whole numbers are on); a value that is not a
    // number is refused with a warning.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // The value is clamped into the new range, with notification when that changes it. A
    // range whose minimum exceeds its maximum is refused with a warning.
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool wholeNumbers);

    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const InterfacePointer& pointer) override;
    void OnPointerDrag(const InterfacePointer& pointer) override;

  private:
    float Constrain(float value) const;
    void Assign(float value, bool notify);
    void SetFromPointer(const InterfacePointer& pointer);

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Event<float> onValueChanged_;
};

}  // namespace Engine
