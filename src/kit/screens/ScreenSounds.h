#pragma once
// The kit's sound requests, each asked of the sound controller's availability check first,
// so a scene without the controller runs silent.
#include "src/shared/SoundType.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_SFXController;

// The audio controller when the game manager reports it available, else null.
Vrenn_SFXController* AvailableSFXController();

// A one-shot (the button sound, the purchase sound).
void PlayScreenSound(Generic::SoundType sound);
// The music loop of a screen.
void PlayScreenMusic(Generic::SoundType music);
// Cross-fades from the music playing to this loop.
void CrossFadeScreenMusic(Generic::SoundType music);

}  // namespace ZelvoInteractive::Ostrel::Controllers
