#pragma once
// On the hero menu: its hero buttons ("CharacterSelection0" to "CharacterSelection2") call
// CharacterSelection with a selection number (0 flying hero, 1 sword hero, 2 magnet hero),
// which stores the choice and reloads the level with that hero through the loading screen,
// also when the hero already in play is chosen.
#include <cstdint>

#include "engine/core/Component.h"

class CharacterChangeController : public Engine::Component {
  public:
    // The hero last chosen in this run.
    static int32_t SuperheroSelectionNumber;

    void CharacterSelection(int32_t value);  // NOLINT(readability-identifier-naming)
};
