#pragma once
// A development aid: reloads the scene that is open, in the background. Nothing in the game
// calls it; an authored debug button may.
#include "engine/core/Component.h"

class DebugRestarter : public Engine::Component {
  public:
    void OnRestart();
};
