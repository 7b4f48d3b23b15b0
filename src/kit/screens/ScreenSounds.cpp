/*
 * Looks the sound controller up anew for each request and drops the request quietly when the
 * lookup gives null, so a caller needs no check of its own and is not told whether a sound was
 * played.
 */
#include "src/kit/screens/ScreenSounds.h"

#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"

namespace ZelvoInteractive::Ostrel::Controllers {

Vrenn_SFXController* AvailableSFXController() {
    if (!GameManager::Instance().IsSFXControllerAvailable()) return nullptr;
    return Vrenn_SFXController::Instance();
}

void PlayScreenSound(Generic::SoundType sound) {
    if (auto* sfx = AvailableSFXController()) sfx->PlaySingleSFX(sound);
}

void PlayScreenMusic(Generic::SoundType music) {
    if (auto* sfx = AvailableSFXController()) sfx->PlayMusicLoop(music);
}

void CrossFadeScreenMusic(Generic::SoundType music) {
    if (auto* sfx = AvailableSFXController()) sfx->CrossFadeMusicLoop(music);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
