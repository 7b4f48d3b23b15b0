#pragma once
// The scene-wide look: ambient light and distance fog. Kept by the runtime, so a scene's
// builder sets them and they stay until another scene sets them again.
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"

namespace Engine {

struct RenderSettings {
    // Light that reaches every surface, shadowed or not.
    Color ambientColor{0.35f, 0.37f, 0.42f, 1};
    // Linear fog between the two distances from the camera, in metres.
    bool fog = false;
    Color fogColor{0.6f, 0.65f, 0.7f, 1};
    float fogStart = 50;
    float fogEnd = 300;
};

}  // namespace Engine
