/*
 * Reads the command line's display flags one at a time into DisplayOptions. The return value says
 * only whether the flag belongs here; whether its values were good is told by `error`, which is
 * written on failure and never cleared. A caller therefore has to pass in an empty `error` and
 * look at it after a true result.
 */
#include "apps/game/DisplayOptions.h"

#include <charconv>

namespace Game {
namespace {

// The whole text must be the number: "720p" is refused, and so is a number that does not fit an
// int.
bool ParseInt(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides between 16 and 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Split at the first 'x', which must be lower case. "1280x720x2" leaves "720x2" for the
    // height, which is refused.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // The sides are written before their range is checked, so "8x720" returns false with width
    // already 8.
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width >= 16 && height >= 16 && width <= 16384 && height <= 16384;
}

}  // namespace

bool ParseDisplayFlag(const std::vector<std::string>& arguments, size_t& i, DisplayOptions& display,
                      std::string& error) {
    const std::string& flag = arguments[i];
    // Fetches the flag's next value. When there is none it sets `error` and leaves i where it was.
    auto value = [&]() -> const std::string* {
        if (i + 1 >= arguments.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        // i ends on the value just taken, not behind it, so a loop that adds one after each flag
        // arrives at the next flag.
        return &arguments[++i];
    };
    if (flag == "--render") {
        const std::string* v = value();
        // Still true: the flag is known, and `error` already tells what is wrong.
        if (!v) return true;
        if (*v == "offscreen")
            display.render = RenderMode::Offscreen;
        else if (*v == "window")
            display.render = RenderMode::Window;
        else
            error = "--render takes \"window\" or \"offscreen\", not \"" + *v + "\"";
    } else if (flag == "--window") {
        const std::string* v = value();
        if (v && !ParseSize(*v, display.width, display.height))
            error = "--window needs a size like 1280x720, not \"" + *v + "\"";
    } else if (flag == "--fullscreen") {
        display.fullscreen = true;
    } else if (flag == "--no-vsync") {
        display.vsync = false;
    } else if (flag == "--screenshot-at") {
        const std::string* seconds = value();
        if (!seconds) return true;
        float at = 0;
        auto [end, failure] =
            std::from_chars(seconds->data(), seconds->data() + seconds->size(), at);
        // Written as !(at >= 0) so that NaN is refused along with negative numbers.
        if (failure != std::errc() || end != seconds->data() + seconds->size() || !(at >= 0)) {
            error = "--screenshot-at needs a number of seconds, not \"" + *seconds + "\"";
            return true;
        }
        const std::string* file = value();
        if (!file) return true;
        // Stored only once both values are there, so a time is never set without its file.
        display.screenshotAt = at;
        display.screenshotFile = *file;
    } else {
        // Neither i nor `error` has been touched, so the caller can try the flag elsewhere.
        return false;
    }
    return true;
}

std::string DisplayUsage() {
    return "  --render MODE      window (default) or offscreen: draw every frame without a\n"
           "                     window, for screenshots on machines without a display\n"
           "  --window WxH       window size in pixels (default 1280x720)\n"
           "  --fullscreen       fill the screen\n"
           "  --no-vsync         do not wait for the display between frames\n"
           "  --screenshot-at S FILE  write a PNG of the frame drawn at S seconds\n";
}

}  // namespace Game
