#pragma once
// What the desktop offers in place of phone services: whether a window (and so a player at
// the screen) exists, and the system clipboard.
#include <string_view>

namespace Platform::Native {

// True when the game runs in a window; headless and offscreen runs have nobody to show a
// panel to that only informs.
bool WindowedSession();
// Copies the text to the system clipboard through SDL when there is a window; otherwise (or
// when SDL refuses) logs it. True when it reached the clipboard.
bool CopyToClipboard(std::string_view text);

}  // namespace Platform::Native
