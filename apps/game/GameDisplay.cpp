/*
 * Brings up the output the options ask for and reports failure as an exit code with a line on
 * `errors`. Headless leaves at once; otherwise a window or an offscreen renderer starts first, and
 * only then are videos switched to decoding and the screenshot scheduled. ConfigureGame has to run
 * before this, because it sets the headless defaults that StartDisplay overrides.
 */
#include "apps/game/GameDisplay.h"

#include <memory>
#include <ostream>

#include "apps/game/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/Window.h"
#include "engine/video/VideoPlayer.h"

namespace Game {
namespace {

// Saves one screenshot once the run has lasted `seconds` of real time.
void ScheduleScreenshot(Engine::Runtime& runtime, float seconds, std::filesystem::path file) {
    // The flag is shared through a pointer, so every copy of the hook sees the same one, and the
    // hook can change it although its captures are const.
    auto done = std::make_shared<bool>(false);
    runtime.AddPhaseHook(Engine::FramePhase::Render, [&runtime, seconds, file, done] {
        // The small allowance absorbs rounding in the summed frame times: 1.99995 s already counts
        // as 2 s. The flag is set before saving, so a failed save is logged once and not tried
        // again on each frame.
        if (*done || runtime.GetTime().realTime + 1e-4 < seconds) return;
        *done = true;
        std::string error;
        if (runtime.Service<Engine::RenderSystem>().SaveScreenshot(file, error))
            Engine::Log::Info("Screenshot written to " + file.string());
        else
            Engine::Log::Error("Screenshot: " + error);
    });
}

int StartWindow(Engine::Runtime& runtime, const DisplayOptions& display, std::ostream& errors) {
    Engine::WindowSettings settings;
    settings.width = display.width;
    settings.height = display.height;
    settings.fullscreen = display.fullscreen;
    settings.vsync = display.vsync;
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings, error);
    if (!window) {
        errors << "superhero: " << error << "\n";
        return ExitNoDisplay;
    }
    // This has to come before Start, which takes the window over and leaves the pointer empty.
    window->Attach(runtime);
    if (!runtime.Service<Engine::RenderSystem>().Start(std::move(window), error)) {
        errors << "superhero: " << error << "\n";
        return ExitNoDisplay;
    }
    // Sound is opened only on this path, so an offscreen run has no audio device.
    runtime.Service<Engine::AudioSystem>().OpenDevice();
    // A player in front of a screen: web addresses open in the browser.
    runtime.Service<Engine::Application>().SetUrlOpening(Engine::UrlOpening::SystemBrowser);
    return ExitOk;
}

}  // namespace

// Headless outranks the render mode, which is Window by default. RunGame asks this to decide
// whether a run without a script or time limit lasts until the window closes.
bool HasWindow(const GameOptions& options) {
    return !options.headless && options.display.render == RenderMode::Window;
}

int StartDisplay(Engine::Runtime& runtime, const GameOptions& options, std::ostream& errors) {
    const DisplayOptions& display = options.display;
    if (options.headless) {
        // Refused at the start, since no frame would be drawn and the file would never appear.
        if (display.screenshotAt) {
            errors << "superhero: --screenshot-at needs drawn frames, which --headless does not "
                      "draw; use --render offscreen instead\n";
            return ExitScriptError;
        }
        // Videos stay on the clock-only setting and web addresses are still just logged.
        return ExitOk;
    }
    if (display.render == RenderMode::Window) {
        if (const int code = StartWindow(runtime, display, errors); code != ExitOk) return code;
    } else {
        std::string error;
        if (!runtime.Service<Engine::RenderSystem>().StartOffscreen(display.width, display.height,
                                                                    error)) {
            errors << "superhero: " << error << "\n";
            return ExitNoDisplay;
        }
    }
    // Frames are drawn: videos draw their pictures too.
    runtime.Service<Engine::VideoSystem>().SetBackend(Engine::VideoBackend::Decoding);
    // Reached only when a renderer has started, which the hook needs in order to save.
    if (display.screenshotAt)
        ScheduleScreenshot(runtime, *display.screenshotAt, display.screenshotFile);
    return ExitOk;
}

}  // namespace Game
