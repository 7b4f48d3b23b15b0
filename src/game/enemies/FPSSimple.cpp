/*
 * Shows the rate of a single frame, sampled at each refresh, not an average.
 */
#include "src/game/enemies/FPSSimple.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/io/Application.h"

void FPSSimple::Wake() {
    GetRuntime().Service<Engine::Application>().SetTargetFrameRate(kTargetFrameRate);
}

void FPSSimple::Update() {
    const Engine::Time& time = GetRuntime().GetTime();
    // A zero frame time would divide by zero below, so such a frame is skipped and the next one
    // tried.
    if (time.realTime <= _timer || time.realDeltaTime <= 0) return;
    if (_fpsText) {
        std::string line = "FPS: ";
        line += std::to_string(static_cast<int>(1.0f / time.realDeltaTime));
        _fpsText->SetText(line);
    }
    _timer = time.realTime + _hudRefreshRate;
}
