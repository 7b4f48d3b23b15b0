#pragma once
// The splash scene's controller: shows the publishing label's logo, starts the session (which
// loads the save record), brings the saved volumes and settings into effect, gives the save
// record one unlock flag per hero, waits WaitTime seconds of real time and moves on to
// NextScene through the fade system, once. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/interface/Picture.h"
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_SplashScreen : public Engine::Component {
  public:
    // ---- authored ----
    Generic::Scenes NextScene = Generic::Scenes::MainMenu;
    // Seconds of real time on the splash.
    float WaitTime = 3;
    Engine::Ref<Engine::Picture> BrandLogo;

    void Start() override;
    // Run by the session's start-up handshake.
    void InitializeController();

    // Whether the splash has asked the fade system for the next scene.
    bool leaving = false;

  private:
    Engine::Routine SplashWait();
    static void CompleteHeroFlags();

    Engine::CallbackId initializeId_ = 0;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
