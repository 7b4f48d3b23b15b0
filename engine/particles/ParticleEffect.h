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
//
// The burst of Play is prepared, not made: where and with which settings it starts is taken at
// once, and the particles themselves (their random directions) are made the first time they
// are needed, at the effect's next update or when anyone reads them. A pool switches effects on
// by the thousand, each bursting in its enable call; this way the hand-out stays cheap, and
// what is drawn and counted is the same.
#include <cstdint>
#include <random>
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
    bool IsAlive() const { return playing_ || ParticleCount() > 0; }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }
    const std::vector<Particle>& Particles() const;
    size_t ParticleCount() const { return particles_.size() + static_cast<size_t>(pending_.count); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // Particles to be made: how many, from where, with the settings of the moment they were
    // asked for.
    struct Burst {
        int count = 0;
        Vector3 origin;
        float lifetime = 0;
        float speed = 0;
        float size = 0;
        Color color;
    };

    void Simulate(float deltaTime);
    Burst Prepare(int count) const;
    void Emit(int count) { Make(Prepare(count)); }
    void EmitOverTime(float seconds);
    // Makes the prepared burst, if any. Const: it changes how the particles are kept, not
    // what the effect shows.
    void MakePending() const;
    void Make(const Burst& burst) const;
    static Vector3 RandomDirection(std::mt19937& random);

    mutable std::vector<Particle> particles_;
    mutable Burst pending_;
    bool playing_ = false;
    float cycleTime_ = 0;
    // Fractional particles owed by the emission rate, carried between frames.
    float owed_ = 0;
};

}  // namespace Engine
