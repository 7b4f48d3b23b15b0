#pragma once
// The hero selection screen: the player pages through the heroes one at a time, sees each
// one's name, model and attribute bars, and plays with it or, while it is locked, sees how to
// unlock it: free, by reaching a level, or bought once with coins. The hero chosen is handed to
// the level through GameManager::CurrentPlayer.
//
// A hero bought here is saved (coins and unlock flag together) before "Player Unlocked"
// reports it. An empty hero list is warned about when the screen initialises, and the screen
// then shows nothing and offers no play.
//
// Main thread only; the dialogs' answers arrive on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/kit/screens/PlayerAttributes.h"
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_PlayerSelection : public Engine::Component {
  public:
    // Back target in level mode, and the play target.
    Generic::Scenes PreviousScene = Generic::Scenes::LevelSelection;
    Generic::Scenes NextScene = Generic::Scenes::GamePlay;
    bool EnableLoadingScreen = true;
    bool EnablePlayerInfo = false;
    // Hero n at entry n-1.
    std::vector<PlayerAttributes> Players;
    Selection_UI SelectionUI;
    // The hero shown, from 0; 0 each time the screen opens.
    int32_t currentPlayer = 0;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::PlayerSelection;

    void SelectPrevious();
    void SelectNext();
    void PurchasePlayerVirtual();
    // Play with the hero shown.
    void NextButton();
    void BackButton();
    void InitializeController();

    // Whether the hero at `index` may be played (always, with LockPlayers off).
    bool IsPlayable(int32_t index) const;

    void Wake() override;
    void Start() override;

  private:
    void PrepareUnlockFlags();
    void ShowCurrentPlayer();
    void ShowAttributes(const PlayerAttributes& player);
    void ShowLock(const PlayerAttributes& player);
    bool IsUnlocked(int32_t index) const;
    void ShowCoins();
    void ShowDialog(const char* title, const std::string& message);

    Engine::CallbackId initializeId_ = 0;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
