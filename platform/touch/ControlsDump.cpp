/*
 * Writes the kind and current reading of the touch controls into a JSON object keyed by control
 * name. It walks the list held by the TouchControls service and finds each control's concrete type
 * by casting.
 */
#include "platform/touch/ControlsDump.h"

#include "engine/core/Runtime.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchButton.h"
#include "platform/touch/TouchControls.h"

namespace Platform::Touch {

nlohmann::ordered_json DumpControls(Engine::Runtime& runtime) {
    nlohmann::ordered_json controls = nlohmann::ordered_json::object();
    for (TouchControl* control : runtime.Service<TouchControls>().Controls()) {
        if (controls.contains(control->Name())) continue;  // the first of a name is the one read
        nlohmann::ordered_json entry;
        if (auto* button = dynamic_cast<TouchButton*>(control)) {
            entry["kind"] = "button";
            entry["active"] = button->IsActive();
            entry["held"] = button->IsHeld();
        } else if (auto* axes = dynamic_cast<AxesControl*>(control)) {
            // Sticks and pads share the AxesControl base, so a second cast tells them apart;
            // whatever is not a stick counts as a pad.
            entry["kind"] = dynamic_cast<TouchStick*>(control) ? "stick" : "pad";
            entry["active"] = axes->IsActive();
            entry["x"] = axes->Horizontal();
            entry["y"] = axes->Vertical();
        }
        // A control that is neither button nor axes is stored as null, since nothing filled its
        // entry.
        controls[control->Name()] = std::move(entry);
    }
    return controls;
}

}  // namespace Platform::Touch
