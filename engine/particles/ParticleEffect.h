#pragma once
// A particle effect: emits particles from its object's position, ages them and lets them die
// after their start lifetime. Particles live in world space, so an effect that jumps to a new
// point leaves its earlier particles where they were. A ParticleRenderer on the same object
// draws them with its material.
//
// An effect emits for one cycle of `duration` seconds after Play (again and again when it
// loops): `burstCount` particles at the start of each cycle and `emissionRate` per second
// during it. Stop ends the emission and lets the live particles run out; Clear removes them at
// once. Time is game time, so effects slow down with the time scale.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/particles/Particle.h"

namespace Engine {

class ParticleEffect : public Component {
  public:
    // ---- authored settings ----
    // Length of one emission cycle, in seconds.
    float duration = 1;
    bool looping = false;
    // Plays each time the object becomes active.
    bool playOnEnable = true;
    // The lifetime every particle starts with, in seconds (a constant, not a range).
    float startLifetime = 1;
    // Speed in metres per second, in a random direction.
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor = Color::White();
    // Particles emitted at the start of each cycle, and per second during it.
    int burstCount = 10;
    float emissionRate = 0;
    // Emission stops while this many particles live, so a bad setting cannot exhaust memory.
    int maxParticles = 1000;

    // Starts emitting from the beginning of a cycle. Does nothing while already emitting.
    void Play();
    // Ends the emission; the live particles run out their lifetime.
    void Stop();
    // Removes every live particle at once; the emission, if any, goes on.
    void Clear();

    // Emitting: played and neither stopped nor at the end of a cycle that does not loop.
    bool IsPlaying() const { return playing_; }
    // Emitting or showing live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    size_t ParticleCount() const { return particles_.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Simulate(float deltaTime);
    void Emit(int count);
    void EmitOverTime(float seconds);
    Vector3 RandomDirection();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    // Fractional particles owed by the emission rate, carried between frames.
    float owed_ = 0;
};

}  // namespace Engine
