/*
 * Joins a text and an address into one message and offers it in a dialog whose buttons report Done
 * or Cancelled.
 */
#include "platform/native/ShareSheet.h"

#include "platform/native/AlertDialog.h"
#include "platform/native/Desktop.h"

namespace Platform::Native {

std::string ShareSheet::SharedText() const {
    // An empty part leaves the other without a stray line break; two empty parts give an empty
    // message.
    if (text_.empty()) return url_;
    if (url_.empty()) return text_;
    return text_ + "\n" + url_;
}

void ShareSheet::Show(Engine::Runtime& runtime) const {
    const std::string shared = SharedText();
    // The buttons capture copies, not this, so the sheet may go away while the dialog is open.
    const Completion completion = completion_;
    AlertDialog dialog;
    dialog.SetTitle(kShareTitle);
    dialog.SetMessage(shared + "\n\n" +
                      (WindowedSession() ? "Share copies this to the clipboard."
                                         : "Share writes this to the log (no clipboard here)."));
    dialog.AddButton(kShareConfirm, [shared, completion] {
        CopyToClipboard(shared);
        completion(ShareResult::Done, std::nullopt);
    });
    dialog.AddCancelButton(kShareCancel,
                           [completion] { completion(ShareResult::Cancelled, std::nullopt); });
    dialog.Show(runtime);
}

}  // namespace Platform::Native
