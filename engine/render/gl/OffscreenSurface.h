#pragma once
// An OpenGL 3.3 core context with no window: EGL on Mesa's surfaceless platform, which draws
// with the software rasteriser (llvmpipe) on machines without a display or a GPU. Frames are
// drawn and kept, never shown.
#include <memory>
#include <string>

#include "engine/render/gl/RenderSurface.h"

namespace Engine {

class OffscreenSurface : public RenderSurface {
  public:
    // A current context for frames of `width` x `height`, or null with the reason in `error`.
    static std::unique_ptr<OffscreenSurface> Create(int width, int height, std::string& error);
    ~OffscreenSurface() override;
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    void MakeCurrent() override;
    Vector2 Size() const override { return size_; }
    void SetSize(const Vector2& size) { size_ = size; }
    void Present(unsigned frameBuffer) override;
    std::string Describe() const override;

  private:
    OffscreenSurface(void* display, void* context, Vector2 size)
        : display_(display), context_(context), size_(size) {}

    void* display_;
    void* context_;
    Vector2 size_;
};

}  // namespace Engine
