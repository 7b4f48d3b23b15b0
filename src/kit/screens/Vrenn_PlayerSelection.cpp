/*
 * Runs the hero selection: browsing, lock state, purchase with coins, and leaving for the next or
 * previous scene. Once the game is initialised, InitializeController brings the saved unlock flags
 * up to the number of heroes and draws the current one. Browsing and buying change currentPlayer
 * or the save record and then call ShowCurrentPlayer, which redraws everything from that state.
 * Heroes are counted from 0 here, but GameManager receives them counted from 1. StartLoadNextScene
 * blocks both leaving buttons once a change has begun.
 */
#include "src/kit/screens/Vrenn_PlayerSelection.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialog.h"
#include "src/kit/screens/FadeSystem.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/kit/session/SceneFlow.h"
#include "src/kit/session/Vrenn_SaveSystem.h"
#include "src/monetisation/mediation/AdsManager.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::ItemPurchaseTypes;
using Generic::SoundType;
using Settings::VrennSettings;

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    // Unassigned references are skipped here and in SetInteractable, so the screen works with
    // parts of its interface left out.
    if (object) object->SetActive(active);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

}  // namespace

void Vrenn_PlayerSelection::Wake() {
    GameManager& manager = GameManager::Instance();
    // Subscribing before InitializeGame makes sure an event raised inside that call is not missed.
    initializeId_ = manager.OnGameInitialized.Add(*this, [this] { InitializeController(); });
    manager.InitializeGame();
    Plexa::AdsManager::ShowAds(Shared::PlacementNames::PlayerSelection);
}

void Vrenn_PlayerSelection::Start() {
    PlayScreenMusic(SoundType::MenusMusic);
    Plexa::AdsManager::SceneLoadEvent("PlayerSelection");
    // A target that is not a scene of the game leaves the player here; the buttons work again.
    if (FadeSystem* fade = FadeSystem::Instance())
        fade->ReopenOnFailedChange(*this, StartLoadNextScene);
}

void Vrenn_PlayerSelection::InitializeController() {
    GameManager::Instance().OnGameInitialized.Remove(initializeId_);
    CurrentScene = Generic::Scenes::PlayerSelection;
    ShowCoins();
    // Must run before the first ShowCurrentPlayer, since IsUnlocked reads these flags and treats a
    // missing entry as locked.
    PrepareUnlockFlags();
    if (Players.empty()) {
        Engine::Log::Warning("Vrenn_PlayerSelection has no heroes; there is nothing to choose");
        // With no hero to show, ShowCurrentPlayer would return without touching the buttons, so
        // they are switched off here.
        SetInteractable(SelectionUI.PlayLevel, false);
        SetInteractable(SelectionUI.NextPlayer, false);
        SetInteractable(SelectionUI.PreviousPlayer, false);
        return;
    }
    ShowCurrentPlayer();
}

// Hero 1 starts unlocked and every later hero locked; a shorter list (after new heroes were
// added to the game) grows with locked entries.
void Vrenn_PlayerSelection::PrepareUnlockFlags() {
    const auto count = static_cast<int32_t>(Players.size());
    VrennSettings::SetTotalPlayers(count);
    std::shared_ptr<SaveData> record = SaveData::Instance();
    if (!record) return;
    std::vector<PlayerData>& flags = record->PlayersData;
    // With five heroes, an empty list becomes one unlocked and four locked entries, while a list
    // of three keeps its values and gains two locked ones. A list longer than the hero count is
    // left as it is.
    if (flags.empty() && count > 0) flags.emplace_back(true);
    while (static_cast<int32_t>(flags.size()) < count)
        flags.emplace_back(false);
    Vrenn_SaveSystem::SaveProgress();
}

void Vrenn_PlayerSelection::ShowCoins() {
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    if (SelectionUI.CoinsAmount)
        SelectionUI.CoinsAmount->SetText(std::to_string(record ? record->Coins : 0));
}

void Vrenn_PlayerSelection::ShowCurrentPlayer() {
    // The bounds are tested while the index is still signed; a negative one cast to size_t would
    // turn into a huge number.
    if (currentPlayer < 0 || static_cast<size_t>(currentPlayer) >= Players.size()) return;
    const PlayerAttributes& player = Players[static_cast<size_t>(currentPlayer)];
    SetActive(SelectionUI.PlayerInfoObject, EnablePlayerInfo);
    // All heroes are hidden before the chosen one is shown, so this does not need to know which
    // was visible before.
    for (const PlayerAttributes& other : Players)
        SetActive(other.PlayerObject, false);
    SetActive(player.PlayerObject, true);
    if (SelectionUI.PlayerName) SelectionUI.PlayerName->SetText(player.PlayerName);
    ShowAttributes(player);
    // The purchase button starts hidden for every hero; ShowLock brings it back only where a coin
    // purchase applies. Without this, it would remain from the hero shown before.
    if (SelectionUI.PurchaseButton_Virtual)
        SelectionUI.PurchaseButton_Virtual->GetSceneObject().SetActive(false);
    // With locking on, ShowLock has the last word on the info panel, overriding EnablePlayerInfo.
    // With locking off, every hero can be played.
    if (VrennSettings::GetLockPlayers()) {
        ShowLock(player);
    } else {
        SetInteractable(SelectionUI.PlayLevel, true);
    }
    // The arrows stop at both ends instead of wrapping. Of three heroes, index 0 has only "next",
    // index 1 has both and index 2 has only "previous".
    SetInteractable(SelectionUI.PreviousPlayer, currentPlayer > 0);
    SetInteractable(SelectionUI.NextPlayer,
                    currentPlayer != static_cast<int32_t>(Players.size()) - 1);
}

void Vrenn_PlayerSelection::ShowAttributes(const PlayerAttributes& player) {
    const std::vector<Engine::Ref<Engine::Picture>>& bars = SelectionUI.AtrributeFillBars;
    // Bars and attributes are paired by position, so unequal counts are refused as a whole and the
    // bars keep their earlier fill. The message counts heroes from 1.
    if (bars.size() != player.Attributes.size()) {
        Engine::Log::Error("Quanitity of UI attribute fillbars and Player # " +
                           std::to_string(currentPlayer + 1) + " atrributes do not match !");
        return;
    }
    // Attributes are percentages and the bars take fractions: 75 becomes 0.75. The cast to float
    // comes before the division so the fraction is not lost.
    for (size_t k = 0; k < bars.size(); ++k)
        if (bars[k]) bars[k]->SetFillAmount(static_cast<float>(player.Attributes[k]) / 100.0f);
}

void Vrenn_PlayerSelection::ShowLock(const PlayerAttributes& player) {
    const bool unlocked = IsUnlocked(currentPlayer);
    if (unlocked) {
        SetActive(SelectionUI.PlayerInfoObject, false);
    } else {
        SetActive(SelectionUI.PlayerInfoObject, true);
        if (SelectionUI.PlayerInfoText) SelectionUI.PlayerInfoText->SetText(player.PlayerInfo);
        // Only coin heroes get the purchase button. A locked level-based hero shows its info text
        // alone.
        if (player.PurchaseType == ItemPurchaseTypes::VirtualItem &&
            SelectionUI.PurchaseButton_Virtual) {
            // Handlers are replaced, not added, because this runs each time a locked hero is
            // shown; added ones would pile up and one tap would buy several times. The handler
            // holds a reference and tests it, so a tap after the screen has gone does nothing.
            SelectionUI.PurchaseButton_Virtual->ReplaceClickHandlers(
                [self = Engine::Ref<Vrenn_PlayerSelection>(this)] {
                    if (self) self->PurchasePlayerVirtual();
                });
            SelectionUI.PurchaseButton_Virtual->GetSceneObject().SetActive(true);
            if (SelectionUI.PurchaseAmount_Virtual)
                SelectionUI.PurchaseAmount_Virtual->SetText(
                    std::to_string(player.VirtualItemPrice));
        }
    }
    SetInteractable(SelectionUI.PlayLevel, unlocked);
}

bool Vrenn_PlayerSelection::IsUnlocked(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Players.size()) return false;
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    // Each purchase type has its own source: coin heroes use the saved flag, level-based ones
    // compare the saved level, and the rest are open. With LevelRequired 5, level 4 is locked and
    // level 5 unlocked. Without a save record the first two count as locked.
    switch (Players[static_cast<size_t>(index)].PurchaseType) {
        case ItemPurchaseTypes::VirtualItem:
            return record && static_cast<size_t>(index) < record->PlayersData.size() &&
                   record->PlayersData[static_cast<size_t>(index)].isUnlocked;
        case ItemPurchaseTypes::LevelBased:
            return record && record->Level >= Players[static_cast<size_t>(index)].LevelRequired;
        case ItemPurchaseTypes::None:
            return true;
    }
    return false;
}

bool Vrenn_PlayerSelection::IsPlayable(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Players.size()) return false;
    // Differs from IsUnlocked only when the project has locking switched off: then any valid index
    // is playable, whatever its saved state.
    return !VrennSettings::GetLockPlayers() || IsUnlocked(index);
}

void Vrenn_PlayerSelection::SelectPrevious() {
    PlayScreenSound(SoundType::ButtonPressed);
    if (currentPlayer <= 0) return;
    --currentPlayer;
    ShowCurrentPlayer();
}

void Vrenn_PlayerSelection::SelectNext() {
    PlayScreenSound(SoundType::ButtonPressed);
    // Compared as signed numbers after adding one, so an empty list stops here too: 0 + 1 is not
    // below 0. Subtracting one from the unsigned size would wrap instead.
    if (currentPlayer + 1 >= static_cast<int32_t>(Players.size())) return;
    ++currentPlayer;
    ShowCurrentPlayer();
}

void Vrenn_PlayerSelection::ShowDialog(const char* title, const std::string& message) {
    Platform::Native::AlertDialog dialog;
    dialog.SetTitle(title);
    dialog.SetMessage(message);
    dialog.AddCancelButton("Ok");
    dialog.Show(GetRuntime());
}

void Vrenn_PlayerSelection::PurchasePlayerVirtual() {
    std::shared_ptr<SaveData> record = SaveData::Instance();
    // The flag list is checked as well as the hero list, since the unlock below writes to it by
    // the same index.
    if (!record || currentPlayer < 0 || static_cast<size_t>(currentPlayer) >= Players.size() ||
        static_cast<size_t>(currentPlayer) >= record->PlayersData.size())
        return;
    const PlayerAttributes& player = Players[static_cast<size_t>(currentPlayer)];
    // An exact balance is enough: at a price of 500, 499 coins are refused and 500 are accepted.
    if (record->Coins < player.VirtualItemPrice) {
        ShowDialog("Purchase Failed", "You need " + std::to_string(player.VirtualItemPrice) +
                                          " coins to buy this item.");
    } else {
        // The flag first: the balance operation then saves coins and unlock together, before
        // the dialog says the hero is unlocked.
        record->PlayersData[static_cast<size_t>(currentPlayer)].isUnlocked = true;
        SaveData::RemoveCoins(player.VirtualItemPrice);
        PlayScreenSound(SoundType::VirtualItemPurchased);
        ShowDialog("Player Unlocked", "You have unlocked " + player.PlayerName + ".");
    }
    Vrenn_SaveSystem::SaveProgress();
    ShowCoins();
    // Redraws from the changed record, after which a hero just bought loses its purchase button
    // and can be played. A refused purchase comes through here too and looks as before.
    ShowCurrentPlayer();
}

void Vrenn_PlayerSelection::NextButton() {
    if (StartLoadNextScene) return;
    PlayScreenSound(SoundType::ButtonPressed);
    StartLoadNextScene = true;
    GameManager& manager = GameManager::Instance();
    // The session counts heroes from 1, so the first hero, index 0, is stored as 1.
    manager.CurrentPlayer = currentPlayer + 1;
    manager.SessionStartScene = CurrentScene;
    LeaveForScene(NextScene, EnableLoadingScreen);
}

void Vrenn_PlayerSelection::BackButton() {
    if (StartLoadNextScene) return;
    PlayScreenSound(SoundType::ButtonPressed);
    StartLoadNextScene = true;
    const bool levelMode = GameManager::Instance().CurrentGameMode == Generic::GameMode::LevelMode;
    // Only level mode steps back to PreviousScene; the other modes return straight to the main
    // menu. Going back does not use the loading screen, whatever EnableLoadingScreen says.
    LeaveForScene(levelMode ? PreviousScene : Generic::Scenes::MainMenu, false);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
