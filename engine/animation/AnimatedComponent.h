#pragma once
// The common base of components that play clips (the animator, the clip player): they are
// stepped once per frame in the animation phase by the AnimationService, on game time or,
// for things that must move while the game is paused, on real time.
#include "engine/core/Component.h"

namespace Engine {

enum class AnimatorUpdateMode {
    Normal,        // game time: slows and stops with the time scale
    UnscaledTime,  // real time: keeps its pace whatever the time scale
};

class AnimatedComponent : public Component {
  public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Registers with the AnimationService; a type that overrides Wake calls this one first.
    void Wake() override;

  protected:
    friend class AnimationService;
    // One frame of play, `deltaTime` seconds on the clock `updateMode` chooses. Only called
    // while the component is active and enabled.
    virtual void Animate(float deltaTime) = 0;
};

}  // namespace Engine
