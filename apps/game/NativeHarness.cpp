/*
 * Lets a script press a button of the open alert dialog and adds the dialog and the scheduled
 * notifications to a state dump. Both functions ask the runtime's services at the time of the call
 * and keep nothing.
 */
#include "apps/game/NativeHarness.h"

#include "engine/core/Runtime.h"
#include "engine/interface/PressButton.h"
#include "platform/native/AlertDialogs.h"
#include "platform/native/LocalNotifications.h"

namespace Game {
namespace {

using Platform::Native::AlertDialog;
using Platform::Native::DialogButton;

// Buttons labelled Yes and No give "Yes", "No" with the quotes; a dialog without buttons gives an
// empty text.
std::string QuotedLabels(const AlertDialog& dialog) {
    std::string labels;
    for (const DialogButton& button : dialog.Buttons())
        labels += (labels.empty() ? "\"" : ", \"") + button.label + "\"";
    return labels;
}

// The label must match exactly, including case and spaces.
bool HasButton(const AlertDialog& dialog, const std::string& label) {
    for (const DialogButton& button : dialog.Buttons()) {
        if (button.label == label) return true;
    }
    return false;
}

}  // namespace

bool PressDialogButton(Engine::Runtime& runtime, const std::string& label, std::string& error) {
    const AlertDialog* open = runtime.Service<Platform::Native::AlertDialogs>().Open();
    if (!open) {
        error = "press-dialog: no dialog is open";
        return false;
    }
    // Checked before the press so that the error can list the labels a script could have used.
    if (!HasButton(*open, label)) {
        error = "press-dialog: the dialog \"" + open->Title() + "\" has no button \"" + label +
                "\"; its buttons are " + QuotedLabels(*open);
        return false;
    }
    // The interface knows a dialog button by the prefix followed by its label. A failure from here
    // on carries the error text of PressButtonByName.
    return Engine::PressButtonByName(runtime, Platform::Native::kDialogButtonPrefix + label, error);
}

// Both members are written on every call, so readers need not test for them: without a dialog the
// first is null, and without notifications the second is an empty array.
void AddNativeState(Engine::Runtime& runtime, nlohmann::ordered_json& state) {
    const AlertDialog* open = runtime.Service<Platform::Native::AlertDialogs>().Open();
    if (open) {
        nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
        for (const DialogButton& button : open->Buttons())
            buttons.push_back(button.label);
        state["dialog"] = {
            {"title", open->Title()}, {"message", open->Message()}, {"buttons", buttons}};
    } else {
        state["dialog"] = nullptr;
    }
    nlohmann::ordered_json notifications = nlohmann::ordered_json::array();
    for (const auto& entry : runtime.Service<Platform::Native::LocalNotifications>().Scheduled()) {
        notifications.push_back({{"identifier", entry.identifier}, {"nextDue", entry.nextDue}});
    }
    state["notifications"] = notifications;
}

}  // namespace Game
