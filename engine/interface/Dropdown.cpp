/*
 * Keeps a selected index within a list of options, and an expanded flag that the interface system
 * mirrors as its open list. A click on the closed control opens the list; the next click picks the
 * row under the pointer, if there is one, and closes it. Both value setters clamp first and differ
 * only in whether change handlers run.
 */
#include "engine/interface/Dropdown.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // With value 4, switching to three options leaves value 2, and no handler hears of it.
    value_ = Constrain(value_);
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
}

void Dropdown::SetValue(int value) {
    Assign(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Assign(value, false);
}

const std::string& Dropdown::SelectedText() const {
    static const std::string none;
    // The empty text is static because a reference to it is returned.
    return options_.empty() ? none : options_[value_];
}

void Dropdown::Show() {
    if (expanded_ || !IsInteractable()) return;
    expanded_ = true;
    GetRuntime().Service<InterfaceSystem>().ListOpened(*this);
}

void Dropdown::Hide() {
    if (!expanded_) return;
    expanded_ = false;
    if (auto* system = GetRuntime().FindService<InterfaceSystem>()) system->ListClosed(*this);
}

Rectangle Dropdown::ListRect() const {
    const Rectangle own = CanvasRectOf(GetSceneObject());
    const float rows = static_cast<float>(options_.size());
    // The y axis points up, so rows grow towards smaller y. A control from y 100 to 130 with three
    // options has a list from 10 to 100, with row 0 at 70 to 100.
    return {{own.min.x, own.min.y - rows * own.Height()}, {own.max.x, own.min.y}};
}

Rectangle Dropdown::OptionRect(int index) const {
    const Rectangle own = CanvasRectOf(GetSceneObject());
    const float top = own.min.y - static_cast<float>(index) * own.Height();
    return {{own.min.x, top - own.Height()}, {own.max.x, top}};
}

int Dropdown::OptionAt(const Vector2& canvasPoint) const {
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        if (OptionRect(i).Contains(canvasPoint)) return i;
    }
    return -1;
}

void Dropdown::OnPointerClick(const InterfacePointer& pointer) {
    if (!expanded_) {
        Show();
        return;
    }
    // The row is found first, then the list closes, and only then do change handlers run, so they
    // see a closed list. A click on the control itself gives -1 and merely closes.
    const int option = OptionAt(pointer.canvasPosition);
    Hide();
    if (option >= 0) SetValue(option);
}

int Dropdown::Constrain(int value) const {
    // Without options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options_.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::Assign(int value, bool notify) {
    const int constrained = Constrain(value);
    // Compared after clamping: asking for 9 when the last of three options is already selected
    // notifies nobody.
    if (constrained == value_) return;
    value_ = constrained;
    if (notify) onValueChanged_.Invoke(value_);
}

}  // namespace Engine
