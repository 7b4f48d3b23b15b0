#include "engine/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// A cycle shorter than this is treated as this long, so that a looping effect authored with a
// zero duration bursts a bounded number of times per frame instead of spinning forever.
constexpr float kShortestCycle = 1e-3f;

// Authored numbers that are negative or not numbers count as 0.
float NonNegative(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}

}  // namespace

void ParticleEffect::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    owed_ = 0;
    Emit(burstCount);
}

void ParticleEffect::Stop() {
    playing_ = false;
    owed_ = 0;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    // An effect that is switched off shows nothing and starts afresh when it comes back.
    Stop();
    Clear();
}

void ParticleEffect::Update() {
    Simulate(GetRuntime().GetTime().deltaTime);
}

void ParticleEffect::Simulate(float deltaTime) {
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const float cycle = std::max(NonNegative(duration), kShortestCycle);
    float remaining = deltaTime;
    while (playing_ && remaining > 0) {
        const float left = cycle - cycleTime_;
        if (remaining < left) {
            EmitOverTime(remaining);
            cycleTime_ += remaining;
            break;
        }
        // The cycle ends inside this frame.
        EmitOverTime(left);
        remaining -= left;
        if (!looping) {
            cycleTime_ = cycle;
            playing_ = false;
            break;
        }
        cycleTime_ = 0;
        Emit(burstCount);
    }
}

void ParticleEffect::EmitOverTime(float seconds) {
    owed_ += NonNegative(emissionRate) * seconds;
    const float whole = std::floor(owed_);
    owed_ -= whole;
    Emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
}

void ParticleEffect::Emit(int count) {
    const int room = std::max(maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    const Vector3 origin = GetTransform().Position();
    const float lifetime = NonNegative(startLifetime);
    for (int i = 0; i < count; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = RandomDirection() * startSpeed;
        particle.lifetime = lifetime;
        particle.size = startSize;
        particle.color = startColor;
        particles_.push_back(particle);
    }
}

Vector3 ParticleEffect::RandomDirection() {
    // The runtime's generator, so that the game's seed repeats the effects too.
    std::mt19937& random = GetRuntime().Service<RandomSource>().Generator("particles");
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float z = unit(random);
    const float angle = unit(random) * std::numbers::pi_v<float>;
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace Engine
