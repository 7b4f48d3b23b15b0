/*
 * Treats a running SDL video subsystem as the sign of a window and tries the clipboard only then.
 */
#include "platform/native/Desktop.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace Platform::Native {

bool WindowedSession() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool CopyToClipboard(std::string_view text) {
    // SDL takes a null-terminated C string, which a string_view does not promise, so the text is
    // copied first.
    const std::string copy(text);
    if (!WindowedSession()) {
        Engine::Log::Info("No clipboard without a window; shared text: " + copy);
        return false;
    }
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Engine::Log::Warning(std::string("Could not copy to the clipboard: ") + SDL_GetError() +
                             "; shared text: " + copy);
        return false;
    }
    Engine::Log::Info("Copied to the clipboard: " + copy);
    return true;
}

}  // namespace Platform::Native
