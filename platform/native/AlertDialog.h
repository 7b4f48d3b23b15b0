#pragma once
// Alert dialogs in the phone's default style: a title, a message, buttons in order and at most
// one cancel button, which always comes last.
//
//   AlertDialog dialog;
//   dialog.SetTitle("Confirm your purchase");
//   dialog.SetMessage("Do you want to buy ...?");
//   dialog.AddButton("Purchase", {this, [this] { PurchaseVirtualItem(); }});
//   dialog.AddCancelButton("Cancel");
//   dialog.Show(runtime);
//
// On the desktop a dialog is a modal panel above every canvas (see AlertDialogs). Pressing any
// button closes the dialog first; its callback runs afterwards, once, from the frame loop.
#include <optional>
#include <string>
#include <vector>

#include "platform/native/OwnedCallback.h"

namespace Engine {
class Runtime;
}

namespace Platform::Native {

struct DialogButton {
    std::string label;
    OwnedCallback<> callback;
};

class AlertDialog {
  public:
    void SetTitle(std::string title) { title_ = std::move(title); }
    void SetMessage(std::string message) { message_ = std::move(message); }
    void AddButton(std::string label, OwnedCallback<> callback = {});
    // A dialog has one cancel button; adding a second replaces the first, with a warning.
    void AddCancelButton(std::string label, OwnedCallback<> callback = {});
    // Opens the dialog, or queues it behind the dialog that is open.
    void Show(Engine::Runtime& runtime) const;

    const std::string& Title() const { return title_; }
    const std::string& Message() const { return message_; }
    // The buttons as they are shown: in the order added, then the cancel button.
    std::vector<DialogButton> Buttons() const;

  private:
    std::string title_;
    std::string message_;
    std::vector<DialogButton> buttons_;
    std::optional<DialogButton> cancel_;
};

}  // namespace Platform::Native
