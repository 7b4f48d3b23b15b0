#pragma once
// The kit's settings screen as the splash scene carries it.
#include "engine/core/Runtime.h"

namespace ZelvoInteractive::Ostrel::Controllers {
class Vrenn_GameSettings;
}

namespace Content {

// A root object "GameSettings" (its own canvas, drawn over every scene) with the screen's
// panel: the music, effects and sensitivity sliders, the quality list and the buttons
// "SaveSettings" and "DiscardSettings". The panel starts hidden.
ZelvoInteractive::Ostrel::Controllers::Vrenn_GameSettings* BuildGameSettings(
    Engine::Runtime& runtime);

}  // namespace Content
