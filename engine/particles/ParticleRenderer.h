#pragma once
// Draws the live particles of the ParticleEffect on the same object, each as a square facing
// the camera, tinted by the material's colour times the particle's own. Fading the material's
// alpha fades every particle of the effect at once.
#include <memory>

#include "engine/render/Renderer.h"

namespace Engine {

class ParticleRenderer : public Renderer {
  public:
    ParticleRenderer() = default;
    explicit ParticleRenderer(std::shared_ptr<Material> material) : Renderer(std::move(material)) {}
};

}  // namespace Engine
