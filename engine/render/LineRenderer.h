#pragma once
// Draws a line through a list of points, as a flat ribbon of `width` metres turned towards the
// camera: beams, trails, aiming lines. Its colour is the material's times its own; `glow`
// adds that colour once more, so a glowing beam stays bright in the shade.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
  public:
    LineRenderer() = default;
    explicit LineRenderer(std::shared_ptr<Material> material) : Renderer(std::move(material)) {
        castsShadows = false;
    }

    // In world space, or in the object's space when `useWorldSpace` is off.
    std::vector<Vector3> points;
    bool useWorldSpace = true;
    float width = 0.1f;
    Color color = Color::White();
    // 0 (none) to 1 (the colour added once more).
    float glow = 0;
};

}  // namespace Engine
