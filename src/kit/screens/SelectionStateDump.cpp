/*
 * Finds the store, the loading screen or the selection screen at the moment of the call and
 * describes it as JSON. Screens are looked up by type through the runtime, while the store comes
 * from its own instance pointer. Levels and heroes are numbered from 1 in the output but indexed
 * from 0 in the lists, so the helpers convert between the two.
 */
#include "src/kit/screens/SelectionStateDump.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "src/kit/screens/Vrenn_LevelSelection.h"
#include "src/kit/screens/Vrenn_LoadingScreen.h"
#include "src/kit/screens/Vrenn_PlayerSelection.h"
#include "src/kit/screens/Vrenn_StoreManager.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Controllers {

nlohmann::ordered_json DumpStoreState() {
    const Vrenn_StoreManager* store = Vrenn_StoreManager::Instance();
    if (!store) return nullptr;
    // The shared pointer keeps the record alive while the balances are read. Without a record the
    // two balances are null and the store's own values are still reported.
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    return {
        {"open", store->IsOpen()},
        {"isInitialized", store->isInitialized},
        {"items", store->VirtualItems.size()},
        {"buttons", store->VirtualButtons.size()},
        {"tempID", store->tempID},
        {"Coins", record ? nlohmann::ordered_json(record->Coins) : nullptr},
        {"Gems", record ? nlohmann::ordered_json(record->Gems) : nullptr},
    };
}

namespace {

// Null means either that there is no current runtime or that it holds no object of this type;
// callers treat both as "screen not present".
template <class T>
T* FindScreen() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime ? runtime->FindObjectOfType<T>() : nullptr;
}

nlohmann::ordered_json LevelSelectionState(const Vrenn_LevelSelection& screen) {
    const GameManager* manager = GameManager::Existing();
    // 0 stands for "no manager"; it lies below the first level, so the result reports it as
    // locked.
    const int32_t level = manager ? manager->CurrentLevel : 0;
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (size_t i = 0; i < screen.LevelButtons.size(); ++i) {
        // An empty entry keeps its place in the list and counts as not interactable, so positions
        // still match level numbers.
        const Engine::Button* button = screen.LevelButtons[i].Get();
        buttons.push_back(
            {{"interactable", button && button->Interactable()}, {"locked", screen.IsLocked(i)}});
    }
    // Level 3 asks about index 2. The first test keeps level 0 from becoming -1 and wrapping to a
    // huge index.
    const bool locked = level < 1 || screen.IsLocked(static_cast<size_t>(level - 1));
    return {{"screen", "LevelSelection"},
            {"level", level},
            {"locked", locked},
            {"price", nullptr},
            {"buttons", buttons}};
}

nlohmann::ordered_json PlayerSelectionState(const Vrenn_PlayerSelection& screen) {
    const int32_t index = screen.currentPlayer;
    // The sign is tested before the cast, since a negative index turns into a huge unsigned one.
    // Outside the list, hero, name and price are all null.
    const bool shown = index >= 0 && static_cast<size_t>(index) < screen.Players.size();
    nlohmann::ordered_json price = nullptr;
    nlohmann::ordered_json name = nullptr;
    if (shown) {
        const PlayerAttributes& player = screen.Players[static_cast<size_t>(index)];
        name = player.PlayerName;
        // Other purchase types leave the price null, which therefore does not mean a price of
        // zero.
        if (player.PurchaseType == Generic::ItemPurchaseTypes::VirtualItem)
            price = player.VirtualItemPrice;
    }
    return {{"screen", "PlayerSelection"},
            {"hero", shown ? nlohmann::ordered_json(index + 1) : nullptr},
            {"name", name},
            {"locked", !screen.IsPlayable(index)},
            {"price", price}};
}

}  // namespace

nlohmann::ordered_json DumpLoadingState() {
    const Vrenn_LoadingScreen* screen = FindScreen<Vrenn_LoadingScreen>();
    if (!screen) return nullptr;
    // A finished load counts as not loading, so "loadProgress" is null both without a load
    // operation and after it is done.
    const bool loading = screen->Async && !screen->Async->IsDone();
    const GameManager* manager = GameManager::Existing();
    return {
        {"LoadingType",
         screen->LoadingType == Vrenn_LoadingScreen::LoadingTypes::Icon ? "Icon" : "Bar"},
        {"fill", screen->Fill()},
        {"progress", screen->progress},
        {"loadProgress", loading ? nlohmann::ordered_json(screen->Async->Progress()) : nullptr},
        {"LevelLoadComplete", screen->LevelLoadComplete},
        {"target",
         manager ? nlohmann::ordered_json(Shared::NameOf(manager->NextSceneToLoad)) : nullptr},
    };
}

// Level selection is looked for first, so it wins if both kinds of screen are present.
nlohmann::ordered_json DumpSelectionState() {
    if (const auto* levels = FindScreen<Vrenn_LevelSelection>())
        return LevelSelectionState(*levels);
    if (const auto* heroes = FindScreen<Vrenn_PlayerSelection>())
        return PlayerSelectionState(*heroes);
    return nullptr;
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
