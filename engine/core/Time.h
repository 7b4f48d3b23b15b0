#pragma once
// The runtime's clocks. Game time runs at the global time scale; real time does not.

namespace Engine {

struct Time {
    // Multiplies real frame time into game frame time; 0 stops game time and physics.
    float timeScale = 1.0f;
    // Game time since the runtime started, at the beginning of this frame.
    double time = 0;
    // Real time since the runtime started, at the beginning of this frame.
    double realTime = 0;
    // Game and real durations of this frame.
    float deltaTime = 0;
    float realDeltaTime = 0;
    // The physics step; 0.02 s unless content changes it.
    float fixedDeltaTime = 0.02f;
    // A single slow frame advances game time by at most this much, so that a stall (a debugger,
    // a slow disk) does not make the physics catch up for seconds.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Game time consumed by fixed steps so far.
    double fixedTime = 0;
    long long frameCount = 0;
};

}  // namespace Engine
