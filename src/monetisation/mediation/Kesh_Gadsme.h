#pragma once
// The in-game audio-ad pacing, inert in this configuration: nothing starts its routine or
// subscribes its scene-change handler, and each tick does nothing beyond waiting. Authored
// into a scene if used. Main thread only.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ZelvoInteractive::Plexa {

class Kesh_GadsmeInteraction;

class Kesh_Gadsme : public Engine::Component {
  public:
    bool continuousAudio = false;
    // Game-time seconds between two ticks.
    float adDelay = 45;
    bool isInitialized = false;
    Engine::Ref<Kesh_GadsmeInteraction> _gadsmeInteraction;

    // Sets continuousAudio and ticks every adDelay seconds while it stays set.
    Engine::Routine ContinuousAudio();
    // Leaving the gameplay scene ends the ticking.
    void OnSceneChanged(const std::string& previous, const std::string& next);
};

// Would hand the player's touches on the audio ad's view to the audio-ad service; that service
// is not part of this configuration, so it only carries its switch. (The engine's interface
// finds touch targets itself; there is no separate raycaster to keep.)
class Kesh_GadsmeInteraction : public Engine::Component {
  public:
    bool forwardToGadsme = true;
};

}  // namespace ZelvoInteractive::Plexa
