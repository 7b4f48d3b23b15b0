/*
 * Finds the screen point of a control and asks the interface's hit test what a pointer there would
 * meet, before anything is pressed. PressButtonByName looks the button up, puts it through that
 * test, sends a down and an up at the same point and compares the control that PointerUp returns
 * with the button. The test's verdict travels as text: an empty reason means the control can be
 * reached, and a filled one goes to the caller in `error`.
 */
#include "engine/interface/PressButton.h"

#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/Dropdown.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"

namespace Engine {
namespace {

// Inactive or disabled buttons are passed over, so they do not hide a usable button of the same
// name.
Button* FindButton(const Runtime& runtime, std::string_view name) {
    for (Button* button : runtime.FindObjectsOfType<Button>()) {
        if (button->IsActiveAndEnabled() && button->Name() == name) return button;
    }
    return nullptr;
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(...) in Release.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Why the pointer at a point of the control would not reach it; empty when it would.
std::string WhyNotReachable(const Selectable& control, std::string_view kind,
                            const PointerHit& hit) {
    const std::string name = std::string(kind) + " " + Quoted(control.Name());
    // The order matters: `hit.object` must be known to be set before the covering object's name is
    // read, and whether the control is interactable is judged only once it is the control that was
    // hit.
    if (hit.closesList)
        return name + " is covered by the open list of " + Quoted(hit.closesList->Name());
    if (!hit.object)
        return name + " does not catch the pointer (a group above it catches no " +
               "touches, or it has no size)";
    if (hit.control != &control) return name + " is covered by " + Quoted(hit.object->Name());
    if (!control.IsInteractable()) return name + " is not interactable";
    return {};
}

}  // namespace

bool ReachableScreenPoint(Runtime& runtime, const Selectable& control, std::string_view kind,
                          Vector2& screenPoint, std::string& error) {
    return ReachableScreenPointAt(runtime, control, kind, {0.5f, 0.5f}, screenPoint, error);
}

bool ReachableScreenPointAt(Runtime& runtime, const Selectable& control, std::string_view kind,
                            const Vector2& fraction, Vector2& screenPoint, std::string& error) {
    const Canvas* canvas = RootCanvasOf(control.GetSceneObject());
    if (!canvas) {
        error = std::string(kind) + " " + Quoted(control.Name()) + " is not on a canvas";
        return false;
    }
    InterfaceSystem& interface = runtime.Service<InterfaceSystem>();
    const Rectangle rect = CanvasRectOf(control.GetSceneObject());
    // For a rectangle from (100, 40) to (300, 100), the fraction {0.25, 0.5} gives x = 100 + 200 *
    // 0.25 = 150 and y = 40 + 60 * 0.5 = 70.
    const Vector2 point{rect.min.x + rect.Width() * fraction.x,
                        rect.min.y + rect.Height() * fraction.y};
    // From here on `screenPoint` is written even if the control turns out to be unreachable;
    // without a canvas it keeps its old value.
    screenPoint = canvas->CanvasToScreen(point, interface.ScreenSize());
    // Look before pressing, so that a press meant for this control never lands on another.
    error = WhyNotReachable(control, kind, interface.HitTest(screenPoint));
    return error.empty();
}

bool PressButtonByName(Runtime& runtime, std::string_view name, std::string& error) {
    error.clear();
    Button* button = FindButton(runtime, name);
    if (!button) {
        error = "There is no active button named " + Quoted(name);
        return false;
    }
    Vector2 point;
    if (!ReachableScreenPoint(runtime, *button, "Button", point, error)) return false;
    InterfaceSystem& interface = runtime.Service<InterfaceSystem>();
    interface.PointerDown(kAutomationPointerId, point);
    // The up is sent whatever the press did, so each automated down has its matching up.
    if (interface.PointerUp(kAutomationPointerId, point) != button) {
        error = "Button " + Quoted(name) +
                " took the press but did not click (its own press handling changed it)";
        return false;
    }
    return true;
}

}  // namespace Engine
