#pragma once
// The touch controls of the running scene, by name: what game code asks of the on-screen
// buttons, the look pad and the movement stick.
//
//   controls.GetAction("RadiusPunch", ActionEvent::Click)
//   controls.GetAxis("Touchpad", ControlAxis::Horizontal)
//
// A name that no control on screen carries reads as nothing (false, 0): hidden controls are
// simply not there, which is how the game's set-ups switch whole move sets off.
//
// At the start of every frame, right after the input service has taken in the new events,
// every control on screen settles its state for the frame from its fingers and its bindings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/services/PlatformServices.h"
#include "platform/touch/ControlBindings.h"

namespace Platform::Touch {

class TouchControl;

enum class ActionEvent { Down, Held, Up, Click };
enum class ControlAxis { Horizontal, Vertical };

// The pointer of automated holds, beside the one automated presses use.
inline constexpr int kHoldPointerId = 1001;

class TouchControls : public Engine::RuntimeService {
  public:
    explicit TouchControls(Engine::Runtime& runtime);

    // A button's event this frame; false for an inactive, hidden or unknown button.
    bool GetAction(std::string_view name, ActionEvent event) const;
    // A stick's or pad's reading this frame; 0 for an inactive, hidden or unknown one.
    float GetAxis(std::string_view name, ControlAxis axis) const;
    Engine::Vector2 GetAxes(std::string_view name) const;
    // The active flag of every control of that name (hidden ones included, so a set-up can
    // prepare a control before it shows it); false when none on screen is active.
    bool IsActive(std::string_view name) const;
    void SetActive(std::string_view name, bool active);

    // The first control of that name on screen, or null.
    TouchControl* Find(std::string_view name) const;
    // The controls on screen, in the order they appeared.
    std::vector<TouchControl*> Controls() const;

    // ---- bindings ----
    const ControlBindings& Bindings() const { return bindings_; }
    ControlBindings& Bindings() { return bindings_; }
    // The authored table, then the player's file from the data directory on top of it.
    void LoadBindings();
    // How far the mouse moved since the last frame, in screen pixels.
    const Engine::Vector2& MouseMotion() const { return mouseMotion_; }

    // ---- automation ----
    // Holds the named control with an automated finger until EndAutomatedHold: a button with
    // no axes, a stick or pad at `axes`. The finger goes down in the middle of the control, or
    // on a pad whose middle is covered, on a free part of it. False, with the reason, when there is
    // no such control on screen or a finger could not reach it.
    bool BeginAutomatedHold(std::string_view name, std::optional<Engine::Vector2> axes,
                            std::string& error);
    void EndAutomatedHold();

    // Kept by the controls as they appear and leave.
    void Register(TouchControl& control);
    void Unregister(TouchControl& control);

  private:
    void Commit();
    bool ReachablePadPoint(TouchControl& control, Engine::Vector2& point, std::string& error);

    Engine::Runtime& runtime_;
    std::vector<Engine::Ref<TouchControl>> controls_;
    ControlBindings bindings_;
    Engine::Vector2 lastMouse_;
    Engine::Vector2 mouseMotion_;
    Engine::Ref<TouchControl> held_;
    Engine::Vector2 heldAt_;
};

inline const bool kTouchControlsRegistered =
    RegisterPlatformService<TouchControls>(PlatformService::TouchControls);

}  // namespace Platform::Touch
