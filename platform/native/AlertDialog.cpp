/*
 * Gathers a dialog's labels and callbacks as plain values; Show hands the whole to the runtime's
 * AlertDialogs, which queues its own copy.
 */
#include "platform/native/AlertDialog.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialogs.h"

namespace Platform::Native {

void AlertDialog::AddButton(std::string label, OwnedCallback<> callback) {
    buttons_.push_back({std::move(label), std::move(callback)});
}

void AlertDialog::AddCancelButton(std::string label, OwnedCallback<> callback) {
    if (cancel_) {
        // Both labels are read here, so the warning has to come before the new label is moved
        // away.
        Engine::Log::Warning("Alert dialog \"" + title_ + "\" already has the cancel button \"" +
                             cancel_->label + "\"; \"" + label + "\" replaces it");
    }
    cancel_ = DialogButton{std::move(label), std::move(callback)};
}

void AlertDialog::Show(Engine::Runtime& runtime) const {
    runtime.Service<AlertDialogs>().Show(*this);
}

// A press is reported as an index into this list.
std::vector<DialogButton> AlertDialog::Buttons() const {
    std::vector<DialogButton> shown = buttons_;
    if (cancel_) shown.push_back(*cancel_);
    return shown;
}

}  // namespace Platform::Native
