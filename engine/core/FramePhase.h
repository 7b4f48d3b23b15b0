#pragma once
// The phases of one frame, in the order they run. Runtime::Step is the one place that runs
// them; subsystems hook into the phase they belong to.

namespace Engine {

enum class FramePhase {
    Input,      // new key, pointer and touch state
    FixedStep,  // after the components' physics-step calls: simulation, then contacts
    Update,     // after the components' per-frame updates (rarely needed by subsystems)
    Animation,  // animators: clip events, inverse-kinematics pass
    Tweens,     // after late update
    Interface,  // interface layout and pointer routing
    Render,     // drawing (nothing in headless runs)
    Count
};

}  // namespace Engine
