#include "src/kit/screens/ScreenSounds.h"

#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"

namespace ZelvoInteractive::Ostrel::Controllers {

namespace {

Vrenn_SFXController* AvailableController() {
    if (!GameManager::Instance().IsSFXControllerAvailable()) return nullptr;
    return Vrenn_SFXController::Instance();
}

}  // namespace

void PlayScreenSound(Generic::SoundType sound) {
    if (auto* sfx = AvailableController()) sfx->PlaySingleSFX(sound);
}

void PlayScreenMusic(Generic::SoundType music) {
    if (auto* sfx = AvailableController()) sfx->PlayMusicLoop(music);
}

void CrossFadeScreenMusic(Generic::SoundType music) {
    if (auto* sfx = AvailableController()) sfx->CrossFadeMusicLoop(music);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
