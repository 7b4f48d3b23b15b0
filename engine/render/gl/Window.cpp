/*
 * Opens an SDL window with an OpenGL context and connects it to the runtime. Open acquires the
 * video subsystem, the window and the context in that order, and each failure releases what was
 * already acquired. Attach hooks PumpEvents into the runtime's input phase, where quit and focus
 * events become runtime requests and the remaining input goes to the feed. Present copies the
 * renderer's framebuffer to the window and swaps.
 */
#include "engine/render/gl/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeed.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

SDL_Window* Sdl(void* window) {
    return static_cast<SDL_Window*>(window);
}

constexpr const char* kNoDisplayHint =
    "; start the game where a desktop is running, or use --headless or --render offscreen";

// SDL falls back on drivers that show nothing ("offscreen", "dummy") when no display runs; a
// window there is one nobody sees, so it counts as no display unless SDL_VIDEODRIVER asks for
// that driver.
bool ShowsNothing(const char* driver) {
    const std::string name = driver ? driver : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && name == chosen) return false;
    return name == "offscreen" || name == "dummy";
}

// A variable that is exported but empty counts as not set.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // Without a display to name, SDL's attempts only add the libraries' own complaints.
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        error = std::string(
                    "no display can be opened (neither DISPLAY nor WAYLAND_DISPLAY is "
                    "set)") +
                kNoDisplayHint;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display can be opened (") + SDL_GetError() + ")" + kNoDisplayHint;
        return nullptr;
    }
    // The driver is known only after initialisation, and SDL reports success for the invisible
    // ones too, so the check has to come here.
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = std::string("no display can be opened (no X11 or Wayland display is running)") +
                kNoDisplayHint;
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer is requested for the window itself: Present copies only colour into it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        error = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("the window has no OpenGL 3.3 core context (") + SDL_GetError() +
                "); install Mesa (libgl1-mesa-dri) or your GPU's OpenGL driver";
        // Released in reverse order of creation, as the window depends on the video subsystem.
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive vsync where offered, else plain vsync; off when asked.
    if (!settings.vsync || SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // The result is not checked, so the window still opens when game controllers are unavailable.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return std::unique_ptr<Window>(new Window(window, context));
}

// The context goes before the window it was created for.
Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(Sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The video subsystem stays up until the process ends: quitting it unloads the OpenGL
    // driver, whose allocations then read as leaks of an unknown library.
}

void Window::Attach(Runtime& runtime) {
    runtime_ = &runtime;
    feed_ = std::make_unique<SdlInputFeed>(runtime.Service<Input>());
    // The hook captures this window, so the window must still exist whenever the runtime runs the
    // hook.
    runtime.AddPhaseHook(FramePhase::Input, EngineService::Window, [this] { PumpEvents(); });
}

void Window::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != context_)
        SDL_GL_MakeCurrent(Sdl(window_), static_cast<SDL_GLContext>(context_));
}

Vector2 Window::Size() const {
    int width = 0, height = 0;
    // The drawable size is in pixels and can exceed the window's nominal size on high-density
    // displays. The minimum of 1 keeps callers from getting a zero width or height, for instance
    // as a divisor for an aspect ratio.
    SDL_GL_GetDrawableSize(Sdl(window_), &width, &height);
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

void Window::SetPaused(bool paused) {
    // Minimising can bring both a minimised and a focus-lost event; only the first changes paused_
    // and reaches the runtime. Before Attach nothing is recorded, so paused_ never differs from
    // what the runtime was last told.
    if (paused == paused_ || !runtime_) return;
    paused_ = paused;
    runtime_->SetAppPaused(paused);
}

void Window::PumpEvents() {
    SDL_Event event;
    // Empties the queue on each call, so events do not pile up from frame to frame.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            if (runtime_) runtime_->RequestQuit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                default:
                    break;
            }
            continue;
        }
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            // SDL sends button and axis events only for controllers that have been opened.
            SDL_GameControllerOpen(event.cdevice.which);
            continue;
        }
        // Before Attach there is no feed and input events are dropped. The size is read for each
        // event, so one that follows a resize in the same queue gets the new size.
        if (feed_) feed_->Feed(event, Size());
    }
}

// Copies pixel for pixel from the lower-left corner, with equal rectangles and no scaling, so
// frameBuffer is expected to be as large as Size().
void Window::Present(unsigned frameBuffer) {
    const Vector2 size = Size();
    const auto width = static_cast<GLint>(size.x);
    const auto height = static_cast<GLint>(size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds it for both reading and drawing again, so later drawing lands in the renderer's
    // framebuffer and not in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    SDL_GL_SwapWindow(Sdl(window_));
}

// glGetString needs a current context, so call this only while the window's context is current.
std::string Window::Describe() const {
    const Vector2 size = Size();
    return "a window of " + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y)) + ", " +
           reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

}  // namespace Engine
