#pragma once
// The in-game store, where coins and gems are traded for each other: a panel opened over the
// main menu or over gameplay, with one button per item.
//
// A persistent one-of-a-kind component: the first scene that carries it keeps it for the rest
// of the run, and a later copy leaves at the end of the frame it woke in. Its buttons are made
// from the template on the first opening and kept.
//
// Buying asks for confirmation first ("Confirm your purchase"); "Purchase" takes the price and
// gives the goods through the save record's balance operations, each of which saves, so the
// purchase is on disk before "Item Purchased" reports it. Every button sound goes through the
// sound controller's availability check.
//
// Items whose price or reward is not above zero would hand out currency for nothing (a
// negative price adds to the balance); they are named in a warning when the store wakes and
// left out.
//
// Main thread only; the dialogs' answers arrive on the main thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Text.h"
#include "src/kit/screens/VirtualItem.h"
#include "src/kit/screens/Vrenn_StoreButton.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_StoreManager : public Engine::Component {
  public:
    // The one store; null before a store has woken and after it is gone.
    static Vrenn_StoreManager* Instance();

    bool isInitialized = false;
    // The items in display order; the index is the item's id.
    std::vector<VirtualItem> VirtualItems;
    // Template of an item button; its root carries Vrenn_StoreButton and a button.
    std::shared_ptr<Engine::ObjectTemplate> VirtualButtonPrefab;
    Engine::Ref<Engine::SceneObject> VirtualButtonContainer;
    Engine::Ref<Engine::SceneObject> StorePanel;
    Engine::Ref<Engine::Text> Coins;
    Engine::Ref<Engine::Text> Gems;
    std::vector<Engine::Ref<Vrenn_StoreButton>> VirtualButtons;
    // The item waiting for its confirmation; -1 until one is asked for.
    int32_t tempID = -1;

    // Opens the panel; with StopTime the game slows to the pause time scale behind it.
    void OpenStore(bool StopTime);
    // Closes the panel and puts the default time scale back.
    void CloseStore();
    // Makes the item buttons, once.
    void Initialize();
    // Asks to confirm buying item `id`, or says what is missing.
    void QueuePurchaseVirtualItem(int32_t id);
    // Completes the purchase of item tempID.
    void PurchaseVirtualItem();
    // Shows the save record's balances.
    void UpdateCurrency();

    // Whether the panel shows.
    bool IsOpen() const;

    void Wake() override;

  private:
    void LeaveOutUnsellableItems();
    void AddItemButton(int32_t id);
    bool CanAfford(const CurrencyData& price) const;
    void ShowShortfall(const CurrencyData& price);
    void PlaySound(bool purchased);

    static inline Engine::Ref<Vrenn_StoreManager> instance;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
