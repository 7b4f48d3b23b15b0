#pragma once
// A reusable impact effect: jumps to a point, plays its particle effect and fades its material
// out over the particles' lifetime, so that the last particles vanish as they die.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Material.h"
#include "platform/tween/Tween.h"

class ParticleSystemScript : public Engine::Component {
  public:
    ParticleSystemScript() = default;
    // A copy fades its own material; the running fade stays with the original.
    ParticleSystemScript(const ParticleSystemScript& other);

    // Taken from the same object when the effect is set up.
    Engine::Ref<Engine::ParticleEffect> particle;
    Engine::Ref<Engine::ParticleRenderer> particleRenderer;
    // The renderer's own copy of its material, so that fading one effect leaves every other
    // effect made from the same template alone.
    std::shared_ptr<Engine::Material> particleMaterial;

    void Wake() override;

    // Moves the effect to `position`, plays it, and fades its material from opaque to clear
    // over the particles' start lifetime, slowly at first and steeply at the end.
    void PlayParticleAtPosition(const Engine::Vector3& position);

  private:
    Platform::Tween fade_;
};
