#pragma once
// What the automation harness reaches of the native phone services: the open alert dialog's
// buttons (press-dialog) and the "dialog" and "notifications" members of a state dump.
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace Game {

// Presses the open dialog's button labelled `label` through the interface's pointer routing;
// false, with the reason in `error` (naming the dialog's buttons), when there is none.
bool PressDialogButton(Engine::Runtime& runtime, const std::string& label, std::string& error);
// Adds "dialog" (title, message and button labels of the open dialog, or null) and
// "notifications" (each scheduled identifier with its next due time).
void AddNativeState(Engine::Runtime& runtime, nlohmann::ordered_json& state);

}  // namespace Game
