#pragma once
// The touch controls on screen for the automation harness's state dump: one member per
// control, by name, in the order they appeared, with its kind, its active flag and what it
// reads this frame.
//
//   "controls": {"Joystick": {"kind": "stick", "active": true, "x": 0, "y": 1},
//                "SwordAttack": {"kind": "button", "active": false, "held": false}}
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace Platform::Touch {

nlohmann::ordered_json DumpControls(Engine::Runtime& runtime);

}  // namespace Platform::Touch
