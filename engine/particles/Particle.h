#pragma once
// One live particle of a ParticleEffect, in world space.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    // Seconds since it was emitted; it dies once age reaches lifetime.
    float age = 0;
    float lifetime = 0;
    float size = 1;
    Color color;
};

}  // namespace Engine
