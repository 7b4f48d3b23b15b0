#pragma once
// Stands in for the splash screen's controller until the splash screen exists: when its scene
// wakes it runs the start-up handshake, which makes the game manager (with the fade system) and
// loads or creates the save file, then starts the mediation core.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Content {

class StartupHandshake : public Engine::Component {
  public:
    void Wake() override;
    void InitializeController();

    // Whether InitializeController has run.
    bool initialized = false;

  private:
    Engine::CallbackId initializeId_ = 0;
};

}  // namespace Content
