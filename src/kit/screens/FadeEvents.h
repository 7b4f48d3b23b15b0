#pragma once
// The fader's callback: the fade-out animation calls OnFadeCompleted (the clip event of that
// name) when it has covered the screen, and the fade system's pending scene changes run.
#include "engine/core/Component.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class FadeEvents : public Engine::Component {
  public:
    static constexpr const char* kFadeCompletedEvent = "OnFadeCompleted";

    void OnFadeCompleted();

    // Binds the animator's "OnFadeCompleted" event on this object to OnFadeCompleted.
    void Wake() override;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
