#pragma once
// Which keys, mouse buttons and game-controller sticks drive the touch controls on a desktop.
//
// The table is the JSON resource "Platform/TouchControls/Bindings" authored with the game's
// content; the player may override it with "ControlBindings.json" in the data directory, of
// the same form, whose entries replace the authored entry of the same control:
//
//   { "Buttons": [ { "Control": "SwordAttack", "Keys": ["MouseLeft", "J"] } ],
//     "Axes": [ { "Control": "Joystick", "Left": ["A", "Left"], "Right": ["D", "Right"],
//                 "Down": ["S", "Down"], "Up": ["W", "Up"], "GamepadStick": "Left" },
//               { "Control": "Touchpad", "MouseLook": "MouseRight", "MouseScale": 0.05,
//                 "GamepadStick": "Right", "GamepadScale": 1.5 } ] }
//
// Keys are named as Engine::KeyFromName spells them. The game reads P, F, R, U, Y, I and V
// itself, so the table never maps those: an entry naming one is refused with a warning and the
// key stays a raw key press. Unknown key names and stick names are refused with a warning too;
// a file that is not a JSON object is refused as a whole, keeping what was there before.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"

namespace Platform::Touch {

struct ButtonBinding {
    std::string control;
    std::vector<Engine::Key> keys;
};

struct AxesBinding {
    std::string control;
    std::vector<Engine::Key> left, right, down, up;
    // The game controller stick that adds to the reading: its horizontal axis.
    std::optional<Engine::GamepadAxis> gamepadStick;
    float gamepadScale = 1;
    // The mouse moves the reading while this key is held (the look pad on a desktop).
    std::optional<Engine::Key> mouseLook;
    // Axis units per screen pixel the mouse moved in one frame.
    float mouseScale = 0.05f;
};

class ControlBindings {
  public:
    static constexpr const char* kResourcePath = "Platform/TouchControls/Bindings";
    static constexpr const char* kPlayerFileName = "ControlBindings.json";

    // Reads a table; `source` names it in warnings. False (nothing changed) when the text is
    // not a JSON object; otherwise the entries it holds replace those of the same control.
    bool Merge(std::string_view text, std::string_view source);

    const ButtonBinding* Button(std::string_view control) const;
    const AxesBinding* Axes(std::string_view control) const;
    const std::vector<ButtonBinding>& Buttons() const { return buttons_; }
    const std::vector<AxesBinding>& AxesBindings() const { return axes_; }

    // The keys the game reads directly, which no binding may take.
    static bool IsReservedKey(Engine::Key key);

  private:
    std::vector<ButtonBinding> buttons_;
    std::vector<AxesBinding> axes_;
};

}  // namespace Platform::Touch
