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
    MakePending();  // one prepared by an earlier Play, stopped since
    pending_ = Prepare(burstCount);
}

void ParticleEffect::Stop() {
    playing_ = false;
    owed_ = 0;
}

void ParticleEffect::Clear() {
    pending_.count = 0;
    particles_.clear();
}

const std::vector<Particle>& ParticleEffect::Particles() const {
    MakePending();
    return particles_;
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
    // Made first and aged with the rest, as if they had been made when the effect played.
    MakePending();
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

ParticleEffect::Burst ParticleEffect::Prepare(int count) const {
    const int room = std::max(maxParticles, 0) - static_cast<int>(ParticleCount());
    count = std::min(count, room);
    if (count <= 0) return {};
    return {count,     GetTransform().Position(), NonNegative(startLifetime), startSpeed, startSize,
            startColor};
}

void ParticleEffect::MakePending() const {
    if (pending_.count <= 0) return;
    const Burst burst = pending_;
    pending_.count = 0;
    Make(burst);
}

void ParticleEffect::Make(const Burst& burst) const {
    if (burst.count <= 0) return;
    // The runtime's generator, so that the game's seed repeats the effects too; found once
    // per burst, not once per particle.
    std::mt19937& random = GetRuntime().Service<RandomSource>().Generator("particles");
    for (int i = 0; i < burst.count; ++i) {
        Particle particle;
        particle.position = burst.origin;
        particle.velocity = RandomDirection(random) * burst.speed;
        particle.lifetime = burst.lifetime;
        particle.size = burst.size;
        particle.color = burst.color;
        particles_.push_back(particle);
    }
}

Vector3 ParticleEffect::RandomDirection(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float z = unit(random);
    const float angle = unit(random) * std::numbers::pi_v<float>;
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace Engine
