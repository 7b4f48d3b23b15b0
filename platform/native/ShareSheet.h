#pragma once
// The share sheet: a text and a web address the player may pass on.
//
// On the desktop the sheet is an alert dialog (see AlertDialogs) titled "Share" that shows
// what would be shared and two buttons: "Share" copies the text and the address to the
// clipboard (headless runs log them) and completes with Done; "Cancel" completes with
// Cancelled. The completion runs from the frame loop like every native answer.
#include <optional>
#include <string>

#include "platform/native/OwnedCallback.h"

namespace Engine {
class Runtime;
}

namespace Platform::Native {

enum class ShareResult { Unknown = 0, Cancelled = 1, Done = 2 };

inline constexpr const char* kShareTitle = "Share";
inline constexpr const char* kShareConfirm = "Share";
inline constexpr const char* kShareCancel = "Cancel";

class ShareSheet {
  public:
    using Completion = OwnedCallback<ShareResult, const std::optional<std::string>&>;

    void AddText(std::string text) { text_ = std::move(text); }
    void AddUrl(std::string url) { url_ = std::move(url); }
    void SetCompletion(Completion completion) { completion_ = std::move(completion); }
    void Show(Engine::Runtime& runtime) const;

    // The text and the address as one shared message.
    std::string SharedText() const;

  private:
    std::string text_;
    std::string url_;
    Completion completion_;
};

}  // namespace Platform::Native
