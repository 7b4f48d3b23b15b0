/*
 * Turns finger callbacks and bound keys into one button state per frame. The callbacks only count
 * fingers and set flags; Commit folds them with the keys into a single held value and compares it
 * with the previous frame's to find down, up and clicked.
 */
#include "platform/touch/TouchButton.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/Picture.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Touch {

bool TouchButton::TouchAcceptance() const {
    const Engine::Picture* image = GetComponent<Engine::Picture>();
    return image ? image->CatchesPointer() : CatchesPointer();
}

// The button itself is an element that catches fingers too, so it follows its image.
void TouchButton::SetTouchAcceptance(bool accepts) {
    if (Engine::Picture* image = GetComponent<Engine::Picture>()) image->SetCatchesPointer(accepts);
    SetCatchesPointer(accepts);
}

void TouchButton::OnPointerDown(const Engine::InterfacePointer&) {
    ++fingers_;
    fingerLanded_ = true;
}

void TouchButton::OnPointerUp(const Engine::InterfacePointer&) {
    // Reset may zero the count under a resting finger. Without the floor its late lift would leave
    // -1, and the next press would bring that only to 0.
    fingers_ = std::max(0, fingers_ - 1);
}

void TouchButton::OnPointerClick(const Engine::InterfacePointer&) {
    clickPending_ = true;
}

void TouchButton::Commit(const Engine::Input& input, const TouchControls& controls) {
    const ButtonBinding* binding = controls.Bindings().Button(Name());
    const bool keyHeld = binding && std::any_of(binding->keys.begin(), binding->keys.end(),
                                                [&](Engine::Key key) { return input.GetKey(key); });
    const bool held = fingers_ > 0 || fingerLanded_ || keyHeld;
    // Cleared before the active check, so a tap on an inactive button is not carried over.
    fingerLanded_ = false;
    if (!IsActive()) {
        // Nothing it saw while inactive counts once it reacts again.
        ReportNothing();
        clickPending_ = false;
        return;
    }
    // held_ and keyHeld_ still describe the last frame here, so they are overwritten last.
    down_ = held && !held_;
    up_ = !held && held_;
    // A finger clicks by lifting over the button; a key by being released.
    clicked_ = up_ && (clickPending_ || keyHeld_);
    // A quick tap delivers its click before the frame that reads held, so the click waits here for
    // the up one frame later.
    if (up_) clickPending_ = false;
    held_ = held;
    keyHeld_ = keyHeld;
}

void TouchButton::ReportNothing() {
    down_ = held_ = up_ = clicked_ = keyHeld_ = false;
}

void TouchButton::Reset() {
    fingers_ = 0;
    fingerLanded_ = clickPending_ = false;
    ReportNothing();
}

bool TouchButton::BeginAutomatedHold(Engine::InterfaceSystem& interface, int pointerId,
                                     const Engine::Vector2& screenPoint,
                                     std::optional<Engine::Vector2> axes, std::string& error) {
    if (axes) {
        error = "\"" + Name() + "\" is a button: hold it, it has no axes";
        return false;
    }
    interface.PointerDown(pointerId, screenPoint);
    return true;
}

}  // namespace Platform::Touch
