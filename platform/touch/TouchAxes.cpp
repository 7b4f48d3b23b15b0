/*
 * Combines fingers, keys, mouse motion and game controller sticks into one two-axis reading per
 * control. The pointer handlers just record what the finger did; Commit adds the bound inputs and
 * writes axes_, which then holds until the next Commit or Reset. A stick reads where its finger
 * is, cut to length 1, while a pad reads how far its finger moved since the last Commit, without a
 * cut. Each follows one finger at a time, known by its pointer id. Automated holds press through
 * the interface system, so they reach the same handlers as a real finger.
 */
#include "platform/touch/TouchAxes.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Touch {
namespace {

using Engine::Vector2;

bool AnyHeld(const Engine::Input& input, const std::vector<Engine::Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](Engine::Key k) { return input.GetKey(k); });
}

// Game controller sticks never rest exactly at the centre; what is shorter than this is no
// push at all, so a resting controller neither walks the hero nor turns the camera.
constexpr float kControllerDeadZone = 0.15f;

// The game controller stick a binding names, as (horizontal, vertical).
Vector2 StickOf(const Engine::Input& input, const AxesBinding& binding) {
    if (!binding.gamepadStick) return {};
    const auto horizontal = *binding.gamepadStick;
    // Relies on each vertical axis directly following its horizontal one in GamepadAxis, and on
    // the binding naming the horizontal one.
    const auto vertical = static_cast<Engine::GamepadAxis>(static_cast<int>(horizontal) + 1);
    const Vector2 push{input.GetGamepadAxis(horizontal), input.GetGamepadAxis(vertical)};
    // The dead zone is measured on the length of the raw push, before scaling: (0.1, 0.1) is about
    // 0.14 long and reads as nothing, while (0.12, 0.12), about 0.17, passes undiminished.
    return push.Magnitude() < kControllerDeadZone ? Vector2{} : push * binding.gamepadScale;
}

// Shortens without turning: (3, 4) has length 5 and becomes (0.6, 0.8). Vectors up to length 1,
// zero included, pass unchanged, so there is no division by zero.
Vector2 CutToUnitLength(const Vector2& v) {
    const float length = v.Magnitude();
    return length > 1 ? v * (1 / length) : v;
}

}  // namespace

void AxesControl::Reset() {
    axes_ = {};
}

// ---- stick ---------------------------------------------------------------------------------

Vector2 TouchStick::Offset(const Vector2& canvasPoint) const {
    const Vector2 centre = Engine::CanvasRectOf(GetSceneObject()).Centre();
    // The floor of 1 keeps a zero radius from dividing by zero. With a radius of 100, a thumb 50
    // units right of the centre gives (0.5, 0).
    const float reach = std::max(radius, 1.0f);
    return CutToUnitLength((canvasPoint - centre) * (1 / reach));
}

void TouchStick::OnPointerDown(const Engine::InterfacePointer& pointer) {
    if (finger_) return;  // the first thumb steers; others are ignored
    finger_ = pointer.pointerId;
    fingerOffset_ = Offset(pointer.canvasPosition);
}

void TouchStick::OnPointerDrag(const Engine::InterfacePointer& pointer) {
    // With no finger down finger_ is empty and equals no id, so stray drags are ignored.
    if (finger_ == pointer.pointerId) fingerOffset_ = Offset(pointer.canvasPosition);
}

void TouchStick::OnPointerUp(const Engine::InterfacePointer& pointer) {
    if (finger_ != pointer.pointerId) return;
    finger_.reset();
    fingerOffset_ = {};
}

void TouchStick::Commit(const Engine::Input& input, const TouchControls& controls) {
    Vector2 reading = finger_ ? fingerOffset_ : Vector2{};
    if (const AxesBinding* binding = controls.Bindings().Axes(Name())) {
        // Opposite keys held together cancel out.
        reading.x += (AnyHeld(input, binding->right) ? 1.0f : 0.0f) -
                     (AnyHeld(input, binding->left) ? 1.0f : 0.0f);
        reading.y += (AnyHeld(input, binding->up) ? 1.0f : 0.0f) -
                     (AnyHeld(input, binding->down) ? 1.0f : 0.0f);
        reading = reading + StickOf(input, *binding);
    }
    // Cut after adding, so two keys held for a diagonal give about (0.71, 0.71) rather than (1,
    // 1), and a thumb plus a key cannot exceed a full push.
    reading = CutToUnitLength(reading);
    // An inactive stick reads zero but keeps its finger, so the reading returns if it is active
    // again before the lift.
    axes_ = IsActive() && reading.Magnitude() >= deadZone ? reading : Vector2{};
}

// Forgets the finger too: a thumb still on the screen has no effect until it is pressed down anew.
void TouchStick::Reset() {
    AxesControl::Reset();
    finger_.reset();
    fingerOffset_ = {};
}

bool TouchStick::BeginAutomatedHold(Engine::InterfaceSystem& interface, int pointerId,
                                    const Vector2& screenPoint, std::optional<Vector2> axes,
                                    std::string& error) {
    // The canvas is needed to convert the thumb's target from canvas units to screen pixels.
    const Engine::Canvas* canvas = Engine::RootCanvasOf(GetSceneObject());
    if (!axes || !canvas) {
        error = "\"" + Name() + "\" is a stick: give it a reading with pad";
        return false;
    }
    // The thumb goes down at the centre and slides out as far as the reading asks.
    interface.PointerDown(pointerId, screenPoint);
    const Vector2 centre = Engine::CanvasRectOf(GetSceneObject()).Centre();
    const Vector2 target = centre + CutToUnitLength(*axes) * radius;
    // Kept relative to the press point, so AutomatedLiftPoint can lift the thumb where the slide
    // ended.
    automatedOffset_ = canvas->CanvasToScreen(target, interface.ScreenSize()) - screenPoint;
    interface.PointerMove(pointerId, screenPoint + automatedOffset_);
    return true;
}

Vector2 TouchStick::AutomatedLiftPoint(const Vector2& screenPoint) const {
    return screenPoint + automatedOffset_;
}

// ---- pad -----------------------------------------------------------------------------------

void TouchPad::OnPointerDown(const Engine::InterfacePointer& pointer) {
    if (finger_) return;
    finger_ = pointer.pointerId;
    lastPoint_ = pointer.canvasPosition;
}

void TouchPad::OnPointerDrag(const Engine::InterfacePointer& pointer) {
    if (finger_ != pointer.pointerId) return;
    // Adds up the steps, since several drags may arrive before one Commit.
    dragged_ = dragged_ + (pointer.canvasPosition - lastPoint_);
    lastPoint_ = pointer.canvasPosition;
}

void TouchPad::OnPointerUp(const Engine::InterfacePointer& pointer) {
    if (finger_ != pointer.pointerId) return;
    finger_.reset();
    // An automated rate ends with its finger, but dragged_ stays, so motion just before the lift
    // still counts at the next Commit.
    automatedRate_.reset();
}

void TouchPad::Commit(const Engine::Input& input, const TouchControls& controls) {
    Vector2 reading = dragged_ * sensitivity;
    // Emptied even while inactive, so that motion does not burst out once the pad is active again.
    dragged_ = {};
    // Unlike dragged motion, the rate is added anew at each Commit while the hold lasts.
    if (automatedRate_) reading = reading + *automatedRate_;
    if (const AxesBinding* binding = controls.Bindings().Axes(Name())) {
        if (binding->mouseLook && input.GetKey(*binding->mouseLook))
            reading = reading + controls.MouseMotion() * binding->mouseScale;
        reading = reading + StickOf(input, *binding);
    }
    axes_ = IsActive() ? reading : Vector2{};
}

void TouchPad::Reset() {
    AxesControl::Reset();
    finger_.reset();
    dragged_ = {};
    automatedRate_.reset();
}

bool TouchPad::BeginAutomatedHold(Engine::InterfaceSystem& interface, int pointerId,
                                  const Vector2& screenPoint, std::optional<Vector2> axes,
                                  std::string& error) {
    if (!axes) {
        error = "\"" + Name() + "\" is a pad: give it a reading with pad";
        return false;
    }
    interface.PointerDown(pointerId, screenPoint);
    // Set only if the pad took this pointer; otherwise no lift of that finger would clear the
    // rate.
    if (finger_ == pointerId) automatedRate_ = *axes;
    return true;
}

}  // namespace Platform::Touch
