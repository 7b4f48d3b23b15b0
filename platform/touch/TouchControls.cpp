/*
 * Keeps the registered controls and answers for them by name. Once a frame the input hook runs
 * Commit, which measures the mouse motion and then lets the visible controls settle their state;
 * GetAction, GetAxes and GetAxis only read what was settled there. An automated hold finds a point
 * a finger can reach and leaves the press itself to the control. All holds share one pointer id,
 * so there is one at a time.
 */
#include "platform/touch/TouchControls.h"

#include <algorithm>

#include "engine/core/RefList.h"
#include "engine/input/Input.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/PressButton.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchButton.h"

namespace Platform::Touch {

TouchControls::TouchControls(Engine::Runtime& runtime) : runtime_(runtime) {
    // The input service first, so that its events are in when the controls read them.
    runtime.Service<Engine::Input>();
    runtime.AddPhaseHook(Engine::FramePhase::Input, [this] { Commit(); });
}

// Walks the list in order of registration, so of two visible controls with the same name the
// earlier one answers.
TouchControl* TouchControls::Find(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control && control->IsVisible() && control->Name() == name) return control.Get();
    }
    return nullptr;
}

std::vector<TouchControl*> TouchControls::Controls() const {
    std::vector<TouchControl*> shown;
    for (const auto& control : controls_) {
        if (control && control->IsVisible()) shown.push_back(control.Get());
    }
    return shown;
}

bool TouchControls::GetAction(std::string_view name, ActionEvent event) const {
    // The cast gives null both for an unknown name and for a stick or pad, so either reads as no
    // event.
    const auto* button = dynamic_cast<const TouchButton*>(Find(name));
    if (!button || !button->IsActive()) return false;
    switch (event) {
        case ActionEvent::Down:
            return button->IsDown();
        case ActionEvent::Held:
            return button->IsHeld();
        case ActionEvent::Up:
            return button->IsUp();
        case ActionEvent::Click:
            return button->IsClicked();
    }
    return false;
}

Engine::Vector2 TouchControls::GetAxes(std::string_view name) const {
    const auto* axes = dynamic_cast<const AxesControl*>(Find(name));
    // A button's name ends here as well: it has no axes and reads as the default vector.
    return axes && axes->IsActive() ? axes->Axes() : Engine::Vector2{};
}

float TouchControls::GetAxis(std::string_view name, ControlAxis axis) const {
    const Engine::Vector2 axes = GetAxes(name);
    return axis == ControlAxis::Horizontal ? axes.x : axes.y;
}

bool TouchControls::IsActive(std::string_view name) const {
    const TouchControl* control = Find(name);
    return control && control->IsActive();
}

// Sets the flag on each match, where Find stops at the first. It searches the scene's objects
// because controls_ loses a control when it is disabled.
void TouchControls::SetActive(std::string_view name, bool active) {
    // Hidden controls too: a set-up may arm a control before it shows it.
    for (TouchControl* control : runtime_.FindObjectsOfType<TouchControl>(true)) {
        if (control->Name() == name) control->SetActive(active);
    }
}

void TouchControls::LoadBindings() {
    auto& resources = runtime_.Resources();
    if (resources.Has(ControlBindings::kResourcePath)) {
        if (auto text = resources.Load<Engine::TextResource>(ControlBindings::kResourcePath))
            bindings_.Merge(text->text, ControlBindings::kResourcePath);
    }
    const auto playerFile = Engine::Files::DataDirectory() / ControlBindings::kPlayerFileName;
    // Merged second, so that the player's entries go on top of the authored ones.
    if (auto text = Engine::Files::ReadAll(playerFile, Engine::Files::kMegabyte))
        bindings_.Merge(*text, ControlBindings::kPlayerFileName);
}

bool TouchControls::BeginAutomatedHold(std::string_view name, std::optional<Engine::Vector2> axes,
                                       std::string& error) {
    // The previous hold has to lift first, since the new one presses with the same pointer id.
    // This happens even if the new hold then fails.
    EndAutomatedHold();
    TouchControl* control = Find(name);
    if (!control) {
        error = "There is no touch control named \"" + std::string(name) + "\" on screen";
        return false;
    }
    Engine::Vector2 point;
    // The middle is tried first, and the fallback runs only when that fails. For anything but a
    // pad the fallback returns false at once and leaves the middle's reason in error.
    if (!Engine::ReachableScreenPoint(runtime_, *control, "Control", point, error) &&
        !ReachablePadPoint(*control, point, error))
        return false;
    auto& interface = runtime_.Service<Engine::InterfaceSystem>();
    if (!control->BeginAutomatedHold(interface, kHoldPointerId, point, axes, error)) return false;
    // Remembered only after the control has taken the press, so a refused hold leaves held_ empty.
    held_ = control;
    // The control chooses where to lift: by default the point pressed, but a stick overrides it.
    heldAt_ = control->AutomatedLiftPoint(point);
    return true;
}

// A swipe may start anywhere on a look pad, so where the middle of the pad lies under other
// controls an automated finger goes down on a free part of it, as a player's would.
bool TouchControls::ReachablePadPoint(TouchControl& control, Engine::Vector2& point,
                                      std::string& error) {
    if (!dynamic_cast<TouchPad*>(&control)) return false;
    constexpr Engine::Vector2 kFractions[] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f},
                                              {0.75f, 0.25f}, {0.5f, 0.75f},  {0.5f, 0.25f},
                                              {0.25f, 0.5f},  {0.75f, 0.5f}};
    // Failures at the other points are written here, so they cannot replace the reason already in
    // error.
    std::string refused;
    for (const Engine::Vector2& fraction : kFractions) {
        if (Engine::ReachableScreenPointAt(runtime_, control, "Control", fraction, point,
                                           refused)) {
            // The failed try at the middle left its reason in error, which no longer applies.
            error.clear();
            return true;
        }
    }
    // The reason the middle gave stands.
    return false;
}

void TouchControls::EndAutomatedHold() {
    auto& interface = runtime_.Service<Engine::InterfaceSystem>();
    // The lift is sent only if the pointer is pressing something, so ending a hold that never
    // began sends no event.
    if (interface.PressedBy(kHoldPointerId)) interface.PointerUp(kHoldPointerId, heldAt_);
    held_.Reset();
}

void TouchControls::Register(TouchControl& control) {
    Engine::AddOnce(controls_, control);
}

void TouchControls::Unregister(TouchControl& control) {
    Engine::RemoveAndPrune(controls_, control);
}

void TouchControls::Commit() {
    const auto& input = runtime_.Service<Engine::Input>();
    const Engine::Vector2 mouse = input.PointerPosition(0);
    // Taken before the controls commit, because they can read MouseMotion() through the reference
    // passed to them. A pointer that went from x 100 to x 112 gives 12.
    mouseMotion_ = mouse - lastMouse_;
    lastMouse_ = mouse;
    // A copy: a control's commit never changes the list, but stale entries are dropped here.
    std::erase_if(controls_, [](const auto& ref) { return !ref; });
    const std::vector<Engine::Ref<TouchControl>> controls = controls_;
    for (const auto& control : controls) {
        // The reference is tested again because a control may go away while the ones before it
        // commit. Inactive controls on screen are included, so that they can clear their readings.
        if (control && control->IsVisible()) control->Commit(input, *this);
    }
}

}  // namespace Platform::Touch
