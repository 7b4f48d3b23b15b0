#include "src/kit/screens/Vrenn_SplashScreen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/io/Texture.h"
#include "engine/log/Log.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/Vrenn_GameSettings.h"
#include "src/kit/screens/Vrenn_SFXController.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Settings::VrennSettings;

void Vrenn_SplashScreen::Start() {
    if (Engine::Picture* logo = BrandLogo.Get()) logo->SetImage(VrennSettings::GetBrandLogo());
    GetRuntime().Service<Engine::Application>().SetTargetFrameRate(60);
    GameManager& manager = GameManager::Instance();
    // Owned by this component: the handler goes with the splash if it never runs.
    initializeId_ = manager.OnGameInitialized.Add(*this, [this] { InitializeController(); });
    manager.InitializeGame();
    if (manager.IsSFXControllerAvailable())
        Vrenn_SFXController::Instance()->PlaySingleSFX(Generic::SoundType::GameSplash);
}

void Vrenn_SplashScreen::InitializeController() {
    GameManager& manager = GameManager::Instance();
    if (manager.IsSFXControllerAvailable()) Vrenn_SFXController::Instance()->Initialize();
    if (Vrenn_GameSettings* settings = Vrenn_GameSettings::Instance()) settings->LoadStoredValues();
    StartRoutine(SplashWait());
    manager.OnGameInitialized.Remove(initializeId_);
    CompleteHeroFlags();
    Vrenn_SaveSystem::SaveProgress();
}

// One flag per hero: a new record gets the first hero unlocked and the others locked; a record
// from a build with fewer heroes gains locked ones; a longer list is left alone.
void Vrenn_SplashScreen::CompleteHeroFlags() {
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    if (!record) return;
    const size_t heroes = static_cast<size_t>(std::max(0, VrennSettings::GetTotalPlayers()));
    std::vector<PlayerData>& flags = record->PlayersData;
    if (flags.empty() && heroes > 0) flags.emplace_back(true);
    while (flags.size() < heroes)
        flags.emplace_back(false);
}

Engine::Routine Vrenn_SplashScreen::SplashWait() {
    co_await Engine::WaitRealSeconds(WaitTime);
    GameManager::Instance().SessionStartScene = Generic::Scenes::SplashScreen;
    FadeSystem* fader = FadeSystem::Instance();
    if (!fader) {
        Engine::Log::Error("The splash screen found no fade system; it stays on the splash");
        co_return;
    }
    leaving = true;
    fader->LoadScene(NextScene);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
