#pragma once
// Steps a runtime's frames, with a little wall-clock time between them for work that runs on
// other threads (loopback HTTP, the ad kits' clocks), until `done` holds or 30 s of wall clock
// have passed. Returns whether `done` holds.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"

namespace TestSupport {

inline bool StepUntil(Engine::Runtime& runtime, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace TestSupport
