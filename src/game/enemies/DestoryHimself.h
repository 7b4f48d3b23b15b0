#pragma once
// Removes its scene object DestoryTime seconds after it starts (spent effects, wrecks).
#include "engine/core/Component.h"

class DestoryHimself : public Engine::Component {
  public:
    // Seconds of game time; authored.
    float DestoryTime = 5;

    void Start() override;
};
