#pragma once
// How the game shows itself: in a window (the default), drawing offscreen (frames are drawn
// and kept for screenshots, never shown), or headless (nothing drawn, no sound device).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Game {

enum class RenderMode { Window, Offscreen };

struct DisplayOptions {
    RenderMode render = RenderMode::Window;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // --screenshot-at S FILE: one PNG of the frame drawn once S seconds have passed.
    std::optional<float> screenshotAt;
    std::filesystem::path screenshotFile;
};

// Reads the display flag at arguments[i] (and its values, moving i past them). False when the
// flag is not a display flag; `error` is set when it is one but its values are wrong.
bool ParseDisplayFlag(const std::vector<std::string>& arguments, size_t& i, DisplayOptions& display,
                      std::string& error);
// The display flags' lines of the usage text.
std::string DisplayUsage();

}  // namespace Game
