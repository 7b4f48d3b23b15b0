/*
 * Hands a scene change to the fade system, noting the real target first when the loading screen
 * comes in between.
 */
#include "src/kit/session/SceneFlow.h"

#include "src/kit/screens/FadeSystem.h"
#include "src/kit/session/GameManager.h"

namespace ZelvoInteractive::Ostrel::Controllers {

void LeaveForScene(Generic::Scenes target, bool throughLoadingScreen) {
    FadeSystem* fade = FadeSystem::Instance();
    if (!fade) return;
    if (throughLoadingScreen) {
        // Stored before the fade is asked for, so the loading screen cannot pick up an older
        // target.
        GameManager::Instance().NextSceneToLoad = target;
        fade->LoadScene(Generic::Scenes::LoadingScreen);
    } else {
        fade->LoadScene(target);
    }
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
