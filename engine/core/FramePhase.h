#pragma once
// The phases of one frame, in the order they run, and the engine's services in the order they
// are made. Runtime::Step is the one place that runs the phases; subsystems hook into the phase
// they belong to.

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

// The engine's services that hook into the frame. A runtime makes those the program is built
// with in this order when it starts (and destroys them in the reverse order), and within one
// phase their hooks run in this order, whatever was used first. Hooks added by anything else
// (game services, tests) run after these, in the order they were added.
enum class EngineService {
    Window,      // input: the window's events go into the input queue (added by the display)
    Input,       // input: the queued key, pointer and touch events become this frame's state
    Http,        // input: finished transfers complete their requests
    Physics,     // fixed step: simulation, contacts and trigger volumes
    Navigation,  // update: agents move along their paths
    Animation,   // animation: animators, clip events, inverse kinematics
    Interface,   // interface: pointer routing (reads Input)
    Render,      // input: the screen size for the interface; render: drawing
    Audio,       // render: mixing, after the frame is drawn
    Count
};

}  // namespace Engine
