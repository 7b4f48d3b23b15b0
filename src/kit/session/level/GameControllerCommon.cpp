// What the level controller's other files share: the level being played, the one-shots, the
// ads, the time scales and the briefing.
#include "engine/core/Runtime.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/level/LevelHelpers.h"
#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::GameMode;
using Generic::GameState;
using Settings::VrennSettings;

LevelData* Vrenn_GameController::CurrentLevelData() {
    if (currentLevel < 1 || currentLevel > static_cast<int64_t>(Levels.size())) return nullptr;
    return &Levels[currentLevel - 1];
}

LevelData* Vrenn_GameController::ModeLevelData() {
    switch (GameManager::Instance().CurrentGameMode) {
        case GameMode::LevelMode:
            return CurrentLevelData();
        case GameMode::SurvivalMode:
            return &SurvivalLevel;
        case GameMode::SandboxMode:
            break;
    }
    return nullptr;
}

void Vrenn_GameController::PlaySound(Generic::SoundType sound) {
    PlayScreenSound(sound);
}

void Vrenn_GameController::ShowBanner() {
    // The placement only labels the facade's log line; banners have no per-placement switch.
    Plexa::AdsManager::ShowBanner(Shared::PlacementNames::MainMenu);
}

void Vrenn_GameController::ShowInterstitial(Shared::PlacementNames placement) {
    Plexa::AdsManager::ShowAds(placement);
}

void Vrenn_GameController::SetPauseTimeScale() {
    GetRuntime().GetTime().timeScale = VrennSettings::GetPauseTimeScale();
}

void Vrenn_GameController::SetDefaultTimeScale() {
    GetRuntime().GetTime().timeScale = VrennSettings::GetDefaultTimeScale();
}

// The briefing holds the game: it slows time to the pause scale and marks the session paused,
// so the level timer does not count until the player closes it.
void Vrenn_GameController::ShowBriefing(const std::string& text) {
    LevelHelpers::SetText(Interface.BriefingText, text);
    LevelHelpers::SetActive(Interface.LevelBrief, true);
    SetPauseTimeScale();
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
