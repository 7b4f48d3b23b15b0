#pragma once
// Offscreen frames for the renderer's tests: a runtime whose renderer draws small frames with
// Mesa's software rasteriser, and helpers that read what a person would see in them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/io/Image.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/RenderSystem.h"

namespace Engine::Testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    // Near a colour given in 0..1, within a tolerance of a few steps for rounding.
    bool Near(const Color& c, int tolerance = 6) const {
        auto close = [&](int v, float want) {
            return std::abs(v - static_cast<int>(want * 255 + 0.5f)) <= tolerance;
        };
        return close(r, c.r) && close(g, c.g) && close(b, c.b);
    }
    int Brightness() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The pixel `x` from the left and `y` from the bottom, as the interface counts.
inline Rgb PixelAt(const Image& image, int x, int y) {
    const size_t row = static_cast<size_t>(image.height - 1 - y);
    const size_t at = (row * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    static constexpr Color kSky{0.2f, 0.4f, 0.8f, 1};

    void SetUp() override {
        std::string error;
        if (!Renderer().StartOffscreen(kWidth, kHeight, error))
            GTEST_SKIP() << "no OpenGL context can be made here: " << error;
    }

    RenderSystem& Renderer() { return runtime.Service<RenderSystem>(); }

    // A camera at the origin looking along +z, with a sky-blue background.
    Camera* AddCamera(Vector3 position = {}, Vector3 eulerDegrees = {}) {
        SceneObject* object = runtime.CreateObject("Camera");
        object->transform.SetPosition(position);
        object->transform.SetEulerAngles(eulerDegrees);
        Camera* camera = object->AddComponent<Camera>();
        camera->clearColor = kSky;
        return camera;
    }

    MeshRenderer* AddShape(PrimitiveMesh shape, Color color, Vector3 position,
                           Vector3 scale = Vector3::One()) {
        SceneObject* object = runtime.CreateObject("Shape");
        object->transform.SetPosition(position);
        object->transform.SetLocalScale(scale);
        return object->AddComponent<MeshRenderer>(std::make_shared<Material>("Shape", color),
                                                  shape);
    }

    // Draws one frame and returns it.
    Image Frame() {
        runtime.Step(1.0f / 60);
        return Renderer().LastFrame();
    }

    Runtime runtime;
};

}  // namespace Engine::Testing
