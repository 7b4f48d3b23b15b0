#pragma once
// A plain frame-rate readout: asks for 60 frames per second when it is created and writes
// "FPS: n" into its text every _hudRefreshRate seconds of real time, so it reads the same
// while the game is paused or slowed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/interface/Text.h"

class FPSSimple : public Engine::Component {
  public:
    static constexpr int kTargetFrameRate = 60;

    // ---- authored ----
    Engine::Ref<Engine::Text> _fpsText;
    float _hudRefreshRate = 1;

    // ---- run-time state ----
    // Real time of the next refresh.
    double _timer = 0;

    void Wake() override;
    void Update() override;
};
