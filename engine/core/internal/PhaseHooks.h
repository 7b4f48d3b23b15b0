#pragma once
// The hooks of every frame phase. Within a phase, the engine's services run in the order of
// EngineService, then everything else in the order it was added. A hook added while its phase
// runs first runs the next time that phase runs.
#include <functional>
#include <vector>

#include "engine/core/FramePhase.h"

namespace Engine {

class PhaseHooks {
  public:
    void Add(FramePhase phase, EngineService service, std::function<void()> hook);
    // After the engine's services.
    void Add(FramePhase phase, std::function<void()> hook);
    void Run(FramePhase phase);

  private:
    struct Hook {
        int rank;
        std::function<void()> call;
    };
    struct Phase {
        std::vector<Hook> hooks;
        std::vector<Hook> added;  // join when the phase next begins
    };
    void Add(FramePhase phase, int rank, std::function<void()> hook);

    Phase phases_[static_cast<int>(FramePhase::Count)];
};

}  // namespace Engine
