/*
 * Creates and owns an OpenGL context that has no window or EGL surface, for rendering into frame
 * buffer objects. Create obtains the process-wide display, makes a context on it and binds it to
 * the calling thread, handing back a surface only when every step worked. Contexts belong to their
 * surface, while the display is shared and outlives them all.
 */
#include "engine/render/gl/OffscreenSurface.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace Engine {
namespace {

const char* const kInstallHint =
    "install Mesa's EGL and software rasteriser (Debian: libegl-mesa0 libgl1-mesa-dri, "
    "or run ./scripts/setup)";

// eglGetError reports the latest EGL call and resets the code, so this has to run straight after
// the failing call, before any cleanup.
std::string EglFailure(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
    return what + " (EGL error " + code + "); " + kInstallHint;
}

// The surfaceless display, initialised once and kept for the life of the process: Mesa loads
// its driver with the display, and loading and unloading it for every context costs time and
// leaves the driver's per-load allocations behind.
EGLDisplay SurfacelessDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    // A failed attempt is remembered like a successful one: later calls return the same reason
    // without trying again. On success failure is empty, so error is cleared.
    if (display != EGL_NO_DISPLAY || !failure.empty()) {
        error = failure;
        return display;
    }
    // Asked without a display, EGL lists its client extensions, so support can be checked before a
    // display exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        failure = std::string(
                      "offscreen rendering needs EGL's surfaceless platform, which this "
                      "system lacks; ") +
                  kInstallHint;
    } else {
        EGLDisplay candidate =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (candidate != EGL_NO_DISPLAY && eglInitialize(candidate, &major, &minor))
            display = candidate;
        else
            failure = EglFailure("no EGL display for offscreen rendering");
    }
    error = failure;
    return display;
}

}  // namespace

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(int width, int height,
                                                           std::string& error) {
    EGLDisplay display = SurfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    // EGL starts out bound to OpenGL ES; without this call the context would not be desktop
    // OpenGL. No config is needed because no EGL surface is ever attached.
    if (eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglFailure("no OpenGL 3.3 core context for offscreen rendering");
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = EglFailure("the offscreen OpenGL context cannot be made current");
        // Nothing owns the context yet, so it is destroyed here, after the error code has been
        // read. The shared display stays.
        eglDestroyContext(display, context);
        return nullptr;
    }
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    return std::unique_ptr<OffscreenSurface>(new OffscreenSurface(display, context, size));
}

OffscreenSurface::~OffscreenSurface() {
    // Unbinding comes first because EGL puts off destroying a context for as long as it is
    // current. The display is left alone, as other surfaces may be using it.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void OffscreenSurface::MakeCurrent() {
    // Skips the switch when this context is already bound, the usual case with a single runtime.
    if (eglGetCurrentContext() != context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

// glFlush hands the queued commands to the driver without waiting for them to finish.
void OffscreenSurface::Present(unsigned /*frameBuffer*/) {
    // Nothing to show; the frame stays in the renderer's frame buffer for screenshots.
    glFlush();
}

// Asks the driver, so this surface's context must be current.
std::string OffscreenSurface::Describe() const {
    return std::string("offscreen, ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

}  // namespace Engine
