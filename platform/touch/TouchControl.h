#pragma once
// Base of the on-screen touch controls: action buttons, the look pad and the movement stick.
//
// A control is known by the name of its scene object ("SwordAttack", "Touchpad", "Joystick"),
// which is how game code asks for it through the TouchControls service. It is on screen while
// it is enabled on an active object; hidden controls are not asked at all. Its active flag
// decides whether it reacts: an inactive control stays on screen but reports nothing, not even
// for the keys bound to it.
//
// Fingers reach a control through the interface's pointer routing, so a covered control is not
// pressed. What they did is gathered during the frame and becomes the control's state at the
// start of the next frame (the input phase), together with the keys, mouse and game controller
// bound to it, so every reader of a frame sees the same state.
#include <optional>
#include <string>

#include "engine/interface/Selectable.h"

namespace Engine {
class Input;
class InterfaceSystem;
}  // namespace Engine

namespace Platform::Touch {

class TouchControls;

class TouchControl : public Engine::Selectable {
  public:
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // On screen: enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

    // The input phase: this frame's state from what fingers did since the last frame and from
    // the bound input. Called by the TouchControls service only.
    virtual void Commit(const Engine::Input& input, const TouchControls& controls) = 0;
    // Forgets every finger and reading (the control left the screen).
    virtual void Reset() = 0;

    // Automation: an automated finger goes down on the control at `screenPoint` with pointer
    // `pointerId` (the stick and the pad take the reading to hold in `axes`). False, with the
    // reason, when the control cannot be held that way.
    virtual bool BeginAutomatedHold(Engine::InterfaceSystem& interface, int pointerId,
                                    const Engine::Vector2& screenPoint,
                                    std::optional<Engine::Vector2> axes, std::string& error) = 0;
    // Where the automated finger lifts.
    virtual Engine::Vector2 AutomatedLiftPoint(const Engine::Vector2& screenPoint) const {
        return screenPoint;
    }

  private:
    bool active_ = true;
};

}  // namespace Platform::Touch
