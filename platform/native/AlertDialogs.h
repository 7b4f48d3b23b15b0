#pragma once
// The dialogs of a runtime: the one open, and those queued behind it, as a phone shows them
// (a second dialog never replaces the first; it appears when the first has closed).
//
// The open dialog is a persistent panel on its own canvas above every other canvas, with a
// backdrop that catches every touch, so nothing beneath it can be pressed. Its buttons are
// scene objects named "Dialog:" + label, so the pointer, scripts and tests reach them alike.
//
// Pressing a button closes the panel at once (a second press in the same frame finds nothing)
// and posts the button's callback to the native answers; the next queued dialog opens after
// that callback has run, so a dialog the callback shows queues behind those already waiting.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/native/AlertDialog.h"
#include "platform/services/PlatformServices.h"

namespace Platform::Native {

inline constexpr const char* kDialogButtonPrefix = "Dialog:";
// Above the screens, the fader (1000) and ad placeholders (2000).
inline constexpr int kDialogSortOrder = 3000;

class AlertDialogs : public Engine::RuntimeService {
  public:
    explicit AlertDialogs(Engine::Runtime& runtime) : runtime_(runtime) {}

    void Show(const AlertDialog& dialog);
    // The dialog on screen, if any.
    const AlertDialog* Open() const { return open_ ? &*open_ : nullptr; }
    size_t QueuedCount() const { return queue_.size(); }
    // Presses the open dialog's button with this label, as a click on it would; false when no
    // dialog is open or it has no such button.
    bool Press(const std::string& label);

  private:
    void Close(size_t buttonIndex);
    void OpenNext();

    Engine::Runtime& runtime_;
    std::optional<AlertDialog> open_;
    Engine::Ref<Engine::SceneObject> panel_;
    std::deque<AlertDialog> queue_;
    // Between a press and the end of its callback: nothing new opens meanwhile.
    bool closing_ = false;
    // Counts the dialogs opened, so a panel's buttons act only while their dialog is open.
    uint64_t openSerial_ = 0;
};

inline const bool kAlertDialogsRegistered =
    RegisterPlatformService<AlertDialogs>(PlatformService::AlertDialogs);

}  // namespace Platform::Native
