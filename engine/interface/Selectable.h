#pragma once
// Base of the controls a player can use: buttons, sliders, drop-down lists.
//
// The interface's pointer routing (InterfaceSystem) calls the pointer hooks: down when a
// pointer lands on the control while it is interactable, drag while that pointer moves, up
// when it lifts (wherever it is, even if the control has stopped being interactable meanwhile,
// so a control never stays pressed), and click when it lifts over the same control and the
// control is still interactable.
#include "engine/interface/InterfaceElement.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// One pointer as a control sees it.
struct InterfacePointer {
    int pointerId = 0;
    Vector2 canvasPosition;  // in the pixels of the control's canvas
};

// How a control's picture is tinted: its own colour times one of these, by the control's state.
struct ControlTints {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public InterfaceElement {
  public:
    ControlTints tints;

    // The control's own switch.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Whether the player can use it now: its own switch is on, it is enabled on an active
    // object, and no enabled interface group above it has switched interaction off.
    bool IsInteractable() const;

    virtual void OnPointerDown(const InterfacePointer& /*pointer*/) {}
    virtual void OnPointerDrag(const InterfacePointer& /*pointer*/) {}
    virtual void OnPointerUp(const InterfacePointer& /*pointer*/) {}
    virtual void OnPointerClick(const InterfacePointer& /*pointer*/) {}

  private:
    bool interactable_ = true;
};

}  // namespace Engine
