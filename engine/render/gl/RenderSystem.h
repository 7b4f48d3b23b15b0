#pragma once
// The renderer: once started on a surface (a window, or offscreen), it draws every frame in
// the render phase (the scene through the active camera, then the interface) and hands it to
// the surface. Without Start, nothing is drawn: that is the headless mode, and the game runs
// the same in all three.
//
//   auto& renderer = runtime.Service<Engine::RenderSystem>();
//   if (!renderer.StartOffscreen(1280, 720, error)) ...
//   runtime.Step(1 / 60.0f);
//   renderer.SaveScreenshot("frame.png", error);
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/io/Image.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/RenderSurface.h"

namespace Engine {

class FrameBuffer;
class GpuCache;
class InterfaceDrawer;
class SceneDrawer;
class ShaderProgram;
class UnlitBatch;

class RenderSystem : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Render;

    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;

    // Draws from the next frame on onto `surface`, whose OpenGL context is current. False,
    // with one line saying what is missing in `error`, when the context cannot draw.
    bool Start(std::unique_ptr<RenderSurface> surface, std::string& error);
    // Start on an offscreen surface of `width` x `height` pixels.
    bool StartOffscreen(int width, int height, std::string& error);
    bool IsDrawing() const { return surface_ != nullptr; }
    RenderSurface* Surface() const { return surface_.get(); }

    // Draws one frame now; the render phase calls it every frame once started.
    void DrawFrame();
    // The pixels of the last frame drawn, rows from the top; empty before the first frame.
    Image LastFrame() const;
    // Writes the last frame as a PNG file; false with the reason.
    bool SaveScreenshot(const std::filesystem::path& path, std::string& error) const;

    // The last frame's counts and times.
    const FrameStats& Stats() const { return stats_; }

  private:
    void BeginFrame();

    Runtime& runtime_;
    // The surface owns the context, so it goes last.
    std::unique_ptr<RenderSurface> surface_;
    std::unique_ptr<FrameBuffer> frame_;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<ShaderProgram> unlit_;
    std::unique_ptr<UnlitBatch> batch_;
    std::unique_ptr<SceneDrawer> scene_;
    std::unique_ptr<InterfaceDrawer> interface_;
    FrameStats stats_;
    std::chrono::steady_clock::time_point frameStart_;
    bool drawn_ = false;
    int framesWithoutCamera_ = 0;
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kRenderSystemRegistered = RegisterEngineService<RenderSystem>();

}  // namespace Engine
