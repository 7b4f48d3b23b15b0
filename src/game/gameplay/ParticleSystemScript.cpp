#include "src/game/gameplay/ParticleSystemScript.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

ParticleSystemScript::ParticleSystemScript(const ParticleSystemScript& other)
    : Component(other),
      particle(other.particle),
      particleRenderer(other.particleRenderer),
      particleMaterial(other.particleMaterial) {}

void ParticleSystemScript::Wake() {
    particle = GetComponent<Engine::ParticleEffect>();
    particleRenderer = GetComponent<Engine::ParticleRenderer>();
    particleMaterial = particleRenderer ? particleRenderer->GetMaterial() : nullptr;
    if (!particle || !particleMaterial) {
        Engine::Log::Error("ParticleSystemScript on \"" + Name() +
                           "\" needs a particle effect and a particle renderer with a material "
                           "on the same object");
    }
}

void ParticleSystemScript::PlayParticleAtPosition(const Engine::Vector3& position) {
    GetTransform().SetPosition(position);
    if (!particle) return;
    particle->Play();
    if (!particleMaterial) return;
    Engine::Color color = particleMaterial->GetColor();
    color.a = 1;
    particleMaterial->SetColor(color);
    // A fade still running from the last play would step first each frame and hand the new
    // fade a half-faded start; the new play starts from opaque.
    fade_.Kill();
    fade_ =
        Platform::Tween::FadeAlpha(GetSceneObject(), particleMaterial, 0, particle->startLifetime)
            .SetEase(Platform::Ease::InExpo);
}
