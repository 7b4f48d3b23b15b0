/*
 * Runs the renderer's part of each frame through two phase hooks: one at input time passes the
 * surface size to the interface, one at render time draws. DrawFrame renders scene and interface
 * into a frame buffer of its own, frees unused GPU copies and presents the result, which stays
 * readable for screenshots. A null surface_ marks the headless state, so Start sets it only once
 * everything else exists.
 */
#include "engine/render/gl/RenderSystem.h"

#include <epoxy/gl.h>

#include "engine/interface/InterfaceSystem.h"
#include "engine/io/PngWriter.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/FrameBuffer.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/InterfaceDrawer.h"
#include "engine/render/gl/OffscreenSurface.h"
#include "engine/render/gl/SceneDrawer.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/UnlitBatch.h"

namespace Engine {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

// The hooks capture this object, so it must not be destroyed while the runtime can still run its
// phases. They are added even when headless, where rendering does nothing.
RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHook(FramePhase::Input, kEngineService, [this] { BeginFrame(); });
    runtime.AddPhaseHook(FramePhase::Render, kEngineService, [this] {
        if (surface_) DrawFrame();
    });
}

RenderSystem::~RenderSystem() {
    // GPU objects go while their context is still there.
    if (surface_) surface_->MakeCurrent();
    // Another runtime's context may have been current, hence the switch above. The surface goes
    // last because it takes the context with it.
    interface_.reset();
    scene_.reset();
    batch_.reset();
    unlit_.reset();
    cache_.reset();
    frame_.reset();
    surface_.reset();
}

bool RenderSystem::Start(std::unique_ptr<RenderSurface> surface, std::string& error) {
    // The version is ten times the major number plus the minor one, read from the current context:
    // 3.3 is 33, and 31 is reported as 3.1.
    const int version = epoxy_gl_version();
    if (version < 33) {
        error = "the OpenGL driver offers version " + std::to_string(version / 10) + "." +
                std::to_string(version % 10) +
                "; the game needs 3.3 (install Mesa: libgl1-mesa-dri, or run ./scripts/setup)";
        return false;
    }
    // Steps that can fail work on locals, so a failure leaves the members untouched. The locals
    // are also destroyed before the surface parameter, while the context still exists.
    auto unlit =
        ShaderProgram::Build("unlit", Shaders::kUnlitVertex, Shaders::kUnlitFragment, error);
    if (!unlit) return false;
    auto scene = std::make_unique<SceneDrawer>();
    if (!scene->Initialise(error)) return false;
    unlit_ = std::move(unlit);
    scene_ = std::move(scene);
    frame_ = std::make_unique<FrameBuffer>();
    cache_ = std::make_unique<GpuCache>();
    batch_ = std::make_unique<UnlitBatch>();
    interface_ = std::make_unique<InterfaceDrawer>();
    surface_ = std::move(surface);
    Log::Info("Renderer: drawing " + surface_->Describe());
    return true;
}

bool RenderSystem::StartOffscreen(int width, int height, std::string& error) {
    auto surface = OffscreenSurface::Create(width, height, error);
    // If Create fails, its reason is already in error and Start is not called.
    return surface && Start(std::move(surface), error);
}

void RenderSystem::BeginFrame() {
    frameStart_ = std::chrono::steady_clock::now();
    // Set in the input phase so that the interface knows the frame's size before the rest of the
    // frame runs.
    if (surface_) runtime_.Service<InterfaceSystem>().SetScreenSize(surface_->Size());
}

// Needs a started renderer, since surface_ is used unchecked; the render hook tests it first.
void RenderSystem::DrawFrame() {
    const auto start = std::chrono::steady_clock::now();
    stats_ = {};
    surface_->MakeCurrent();
    // Time from the input hook to here, so it covers the phases between input and rendering.
    stats_.updateMilliseconds =
        std::chrono::duration<double, std::milli>(start - frameStart_).count();
    const Vector2 size = surface_->Size();
    // A surface of zero size still gets a buffer of 1 x 1 pixel.
    const int width = std::max(1, static_cast<int>(size.x));
    const int height = std::max(1, static_cast<int>(size.y));
    if (!frame_->Resize(width, height)) {
        Log::Error("Renderer: the driver refuses a frame of " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels");
        return;
    }
    frame_->Bind();
    const RenderWorld& world = runtime_.Service<RenderWorld>();
    if (const Camera* camera = ActiveCamera(runtime_)) {
        scene_->Draw(world, *camera, width, height, *cache_, *batch_, *unlit_, stats_);
    } else {
        // A scene's first frame may come before its camera is enabled.
        if (++framesWithoutCamera_ == 2) {
            Log::Warning("Renderer: no camera is enabled; only the interface is drawn");
        }
        // The frame buffer is reused, so without clearing, the previous picture could remain
        // behind the interface.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    interface_->Draw(runtime_, size, *cache_, *batch_, *unlit_, stats_);
    // Runs after both passes, while the context is current.
    cache_->DropUnused();
    surface_->Present(frame_->Id());
    drawn_ = true;
    // Includes Present, but not GPU work that is still queued.
    stats_.drawMilliseconds = MillisecondsSince(start);
}

Image RenderSystem::LastFrame() const {
    if (!drawn_) return {};
    // Reading pixels needs this context. drawn_ is set only after a frame went through surface_,
    // so the pointer is not null here.
    surface_->MakeCurrent();
    return frame_->ReadPixels();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path, std::string& error) const {
    if (!surface_) {
        error =
            "nothing is drawn in a headless run; start the game with --render offscreen "
            "(or with a window) to take screenshots";
        return false;
    }
    // Checked here to give a clear reason, as LastFrame would only return an empty image.
    if (!drawn_) {
        error = "no frame has been drawn yet";
        return false;
    }
    return SavePng(path, LastFrame(), error);
}

}  // namespace Engine
