#pragma once
// A drop-down list: a control showing one of its options, whose value is the index of the
// selected option.
//
// Clicking it opens its list: one row per option, each as tall as the control, hanging below
// it and lying above everything else on the canvas. Clicking a row selects that option and
// closes the list; while the list is open, a press anywhere outside it only closes the list.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/interface/Rectangle.h"
#include "engine/interface/Selectable.h"

namespace Engine {

class Dropdown : public Selectable {
  public:
    const std::vector<std::string>& Options() const { return options_; }
    // The value is clamped to the new options, without notification.
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option) { options_.push_back(std::move(option)); }
    void ClearOptions();

    // The selected index; 0 when there are no options.
    int Value() const { return value_; }
    // Clamped to the options; change handlers run when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The selected option's text; empty when there are no options.
    const std::string& SelectedText() const;

    Event<int>& OnValueChanged() { return onValueChanged_; }

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // The open list and its rows, in the pixels of the control's canvas.
    Rectangle ListRect() const;
    Rectangle OptionRect(int index) const;
    // The row under a canvas point, or -1.
    int OptionAt(const Vector2& canvasPoint) const;

    void OnPointerClick(const InterfacePointer& pointer) override;
    void OnDisable() override { Hide(); }

  private:
    int Constrain(int value) const;
    void Assign(int value, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
    Event<int> onValueChanged_;
};

}  // namespace Engine
