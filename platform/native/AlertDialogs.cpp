#include "platform/native/AlertDialogs.h"

#include <utility>

#include "engine/log/Log.h"
#include "platform/native/DialogPanel.h"
#include "platform/native/NativeAnswers.h"

namespace Platform::Native {

void AlertDialogs::Show(const AlertDialog& dialog) {
    if (dialog.Buttons().empty()) {
        // A panel without buttons could never be closed and would lock the game.
        Engine::Log::Warning("Alert dialog \"" + dialog.Title() +
                             "\" has no buttons; it gets an \"Ok\" button");
        AlertDialog closable = dialog;
        closable.AddCancelButton("Ok");
        queue_.push_back(std::move(closable));
    } else {
        queue_.push_back(dialog);
    }
    if (!open_ && !closing_) OpenNext();
}

bool AlertDialogs::Press(const std::string& label) {
    if (!open_) return false;
    const std::vector<DialogButton> buttons = open_->Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].label == label) {
            Close(i);
            return true;
        }
    }
    return false;
}

void AlertDialogs::Close(size_t buttonIndex) {
    if (!open_) return;
    OwnedCallback<> callback = open_->Buttons()[buttonIndex].callback;
    open_.reset();
    if (Engine::SceneObject* panel = panel_.Get()) {
        // Hidden now, so a second press in this frame finds no button; gone at the frame's end
        // (the click that got here is still running on one of its buttons).
        panel->SetActive(false);
        runtime_.Destroy(panel);
    }
    panel_.Reset();
    closing_ = true;
    runtime_.Service<NativeAnswers>().Post([this, callback] {
        callback();
        closing_ = false;
        if (!open_) OpenNext();
    });
}

void AlertDialogs::OpenNext() {
    if (queue_.empty()) return;
    open_ = std::move(queue_.front());
    queue_.pop_front();
    const uint64_t serial = ++openSerial_;
    panel_ = BuildDialogPanel(runtime_, *open_, [this, serial](size_t index) {
        // Only the panel of the dialog still open may close it.
        if (open_ && openSerial_ == serial) Close(index);
    });
}

}  // namespace Platform::Native
