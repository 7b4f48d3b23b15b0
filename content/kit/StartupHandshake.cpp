#include "content/kit/StartupHandshake.h"

#include "src/kit/session/GameManager.h"
#include "src/monetisation/mediation/Plexa.h"

namespace Content {

using ZelvoInteractive::Ostrel::Controllers::GameManager;

void StartupHandshake::Wake() {
    GameManager& manager = GameManager::Instance();
    // Owned by this component: the handler may outlive this scene if it never runs.
    initializeId_ = manager.OnGameInitialized.Add(*this, [this] { InitializeController(); });
    manager.InitializeGame();
}

void StartupHandshake::InitializeController() {
    GameManager::Instance().OnGameInitialized.Remove(initializeId_);
    initialized = true;
    // The splash screen's initializer starts the mediation core after its server requests;
    // until it exists, the stand-in starts it here.
    if (auto* core = ZelvoInteractive::Plexa::Plexa::Instance()) core->Initialize();
}

}  // namespace Content
