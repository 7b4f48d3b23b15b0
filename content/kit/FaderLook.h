#pragma once
// How the fader looks: the animator plays the fade's timing (its states "FadeOut", "Covered",
// "FadeIn" and "Clear"), and this turns the state it is in into the overlay's opacity. The
// overlay catches touches only while it shows, so a clear fader never blocks the screens.
#include "engine/core/Component.h"

namespace Content {

class FaderLook : public Engine::Component {
  public:
    // After the animation phase, so the opacity follows the state of this very frame.
    void LateUpdate() override;
};

}  // namespace Content
