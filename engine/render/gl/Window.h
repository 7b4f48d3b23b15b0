#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context. Once attached to a
// runtime it reads the window's events at the start of every frame: input goes to the input
// service (keyboard, mouse, touch, game controllers through SdlInputFeed), closing the window
// asks the runtime to quit, and losing focus or being minimised pauses the app as a phone's
// background does (regaining it resumes).
#include <memory>
#include <string>

#include "engine/input/SdlInputFeed.h"
#include "engine/render/gl/RenderSurface.h"

namespace Engine {

class Runtime;

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Superhero";
};

class Window : public RenderSurface {
  public:
    // Opens the window with its context current; null with one line naming what is missing in
    // `error` when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads the window's events at the start of each of the runtime's frames.
    void Attach(Runtime& runtime);
    // Reads the events now.
    void PumpEvents();

    void MakeCurrent() override;
    Vector2 Size() const override;
    void Present(unsigned frameBuffer) override;
    std::string Describe() const override;

  private:
    Window(void* window, void* context) : window_(window), context_(context) {}
    void SetPaused(bool paused);

    void* window_;
    void* context_;
    Runtime* runtime_ = nullptr;
    std::unique_ptr<SdlInputFeed> feed_;
    bool paused_ = false;
};

}  // namespace Engine
