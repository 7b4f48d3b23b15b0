#pragma once
// Leaving a screen for another scene, as every screen of the kit's chain does: through the
// fade system, either straight to the target or through the loading screen, which loads the
// target named in GameManager::NextSceneToLoad.
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

// Nothing happens without a fade system (the game manager makes it on first use).
void LeaveForScene(Generic::Scenes target, bool throughLoadingScreen);

}  // namespace ZelvoInteractive::Ostrel::Controllers
