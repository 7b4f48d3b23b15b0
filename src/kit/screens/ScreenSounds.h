#pragma once
// The screens' sound requests, each asked of the sound controller's availability check first,
// so a scene without the controller runs silent.
#include "src/shared/SoundType.h"

namespace ZelvoInteractive::Ostrel::Controllers {

// A one-shot (the button sound, the purchase sound).
void PlayScreenSound(Generic::SoundType sound);
// The music loop of a screen.
void PlayScreenMusic(Generic::SoundType music);
// Cross-fades from the music playing to this loop.
void CrossFadeScreenMusic(Generic::SoundType music);

}  // namespace ZelvoInteractive::Ostrel::Controllers
