/*
 * Keeps the frame rate and quality settings in range, passes quit requests to the runtime and
 * filters web addresses before they are opened. The quality level is an index into the list of
 * names, so replacing the list clamps the level again. OpenUrl records an accepted address, then
 * logs it or starts xdg-open, as the opening mode says.
 */
#include "engine/io/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace Engine {
namespace {

// `prefix` must be in lower case, because only the characters of `text` are lowered. The size test
// has to come first, since std::equal reads as many characters from `text` as `prefix` has.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

bool IsWebAddress(std::string_view url) {
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and count as
        // control bytes.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    return !control && (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"));
}

// Starts xdg-open directly (no shell sees the address) and reaps it in the background.
bool StartBrowser(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number rather than setting errno, so the result itself is
    // what gets logged.
    const int error = ::posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("Application: cannot start xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    // An ended child stays a zombie until it is waited for; the detached thread does that without
    // holding up the caller. `child` is captured by value because this function returns first.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

Application::Application(Runtime& runtime)
    : runtime_(runtime),
      qualityNames_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"},
      qualityLevel_(2) {}

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1;
}

void Application::SetQualityNames(std::vector<std::string> names) {
    if (names.empty()) {
        Log::Warning("Application: a quality list needs at least one level; keeping the old one");
        return;
    }
    qualityNames_ = std::move(names);
    // With level 5 and a new list of three names, the level drops to 2 and QualityChanged runs. A
    // level that still fits raises no event, even though its name may differ.
    SetQualityLevel(qualityLevel_);
}

void Application::SetQualityLevel(int index) {
    const int last = static_cast<int>(qualityNames_.size()) - 1;
    const int level = std::clamp(index, 0, last);
    if (level == qualityLevel_) return;
    qualityLevel_ = level;
    QualityChanged.Invoke(level);
}

void Application::Quit() {
    Log::Info("Application: quit requested");
    runtime_.RequestQuit();
}

bool Application::OpenUrl(std::string_view url) {
    const std::string address(url);
    if (!IsWebAddress(address)) {
        // Control bytes would let the address forge further log lines.
        std::string shown = address;
        std::replace_if(
            shown.begin(), shown.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
        Log::Warning("Application: refusing to open \"" + shown + "\": not an http(s) address");
        return false;
    }
    // Recorded before the browser is started, so an address stays in the list even when that start
    // fails.
    openedUrls_.push_back(address);
    if (urlOpening_ == UrlOpening::LogOnly) {
        Log::Info("Application: open URL " + address);
        return true;
    }
    return StartBrowser(address);
}

}  // namespace Engine
