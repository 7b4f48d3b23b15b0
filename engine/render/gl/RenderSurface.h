#pragma once
// Where finished frames go: a window on the screen, or nowhere (offscreen rendering, which
// keeps the last frame for screenshots). The surface owns the OpenGL context the renderer
// draws with; the renderer draws every frame into a frame buffer of its own and hands it over.
#include <string>

#include "engine/math/Vector3.h"

namespace Engine {

class RenderSurface {
  public:
    virtual ~RenderSurface() = default;
    // Makes the surface's context the one OpenGL calls on this thread go to (several runtimes
    // may draw in one process, each on its own surface).
    virtual void MakeCurrent() = 0;
    // The size of a frame in pixels.
    virtual Vector2 Size() const = 0;
    // Shows the frame held by OpenGL frame buffer `frameBuffer` (of Size()).
    virtual void Present(unsigned frameBuffer) = 0;
    virtual std::string Describe() const = 0;
};

}  // namespace Engine
