/*
 * Sells currency packs: each item takes an amount of one currency and gives an amount of another
 * through the save record. Wake filters the item list before anything uses its indexes, because an
 * index serves as the item's id in buttons, dialogs and tempID. A click runs
 * QueuePurchaseVirtualItem, which checks the balance and asks for confirmation; the dialog's
 * answer sets tempID and runs PurchaseVirtualItem, which checks again before moving currency. The
 * labels show copies of the balances, so they are refreshed after each purchase and whenever the
 * panel opens or closes.
 */
#include "src/kit/screens/Vrenn_StoreManager.h"

#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/log/Log.h"
#include "platform/native/AlertDialog.h"
#include "src/kit/screens/ScreenSounds.h"
#include "src/kit/session/SaveData.h"
#include "src/shared/EnumNames.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Generic::CurrencyTypes;
using Settings::VrennSettings;

namespace {

int32_t Balance(CurrencyTypes currency) {
    const std::shared_ptr<SaveData> record = SaveData::Instance();
    // Without a record the balance reads 0, and since listed prices are above 0, nothing can be
    // bought.
    if (!record) return 0;
    // Anything but gems counts as coins, here and in Take and Give, so the balance checked is the
    // one that gets charged.
    return currency == CurrencyTypes::Gems ? record->Gems : record->Coins;
}

// Both save the record before they return.
void Take(const CurrencyData& price) {
    if (price.Currency == CurrencyTypes::Gems) {
        SaveData::RemoveGems(price.Amount);
    } else {
        SaveData::RemoveCoins(price.Amount);
    }
}

void Give(const CurrencyData& goods) {
    if (goods.Currency == CurrencyTypes::Gems) {
        SaveData::AddGems(goods.Amount);
    } else {
        SaveData::AddCoins(goods.Amount);
    }
}

std::string CurrencyName(CurrencyTypes currency) {
    return std::string(Shared::NameOf(currency));
}

}  // namespace

Vrenn_StoreManager* Vrenn_StoreManager::Instance() {
    return instance.Get();
}

void Vrenn_StoreManager::Wake() {
    if (instance && instance.Get() != this) {
        // The store of an earlier scene stays the store; this copy leaves at the end of the
        // frame (destroying it under its own running wake would free it while in use).
        GetSceneObject().SetActive(false);
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    // Has to run before buttons exist: removing an item later would shift the ids their click
    // handlers captured.
    LeaveOutUnsellableItems();
    if (StorePanel) StorePanel->SetActive(false);
    GetRuntime().MarkPersistent(&GetSceneObject());
}

void Vrenn_StoreManager::LeaveOutUnsellableItems() {
    std::vector<VirtualItem> sellable;
    for (size_t i = 0; i < VirtualItems.size(); ++i) {
        const VirtualItem& item = VirtualItems[i];
        if (item.ItemToUse.Amount > 0 && item.ItemToGive.Amount > 0) {
            sellable.push_back(item);
            continue;
        }
        // The warning gives the authored index, while the items kept close up: if item 1 of 0, 1,
        // 2 is dropped, the old item 2 gets id 1.
        Engine::Log::Warning("Store item " + std::to_string(i) + " (\"" + item.Name +
                             "\") has a price or a reward of 0 or less; it is left out of the "
                             "store");
    }
    VirtualItems = std::move(sellable);
}

bool Vrenn_StoreManager::IsOpen() const {
    return StorePanel && StorePanel->ActiveSelf();
}

void Vrenn_StoreManager::OpenStore(bool StopTime) {
    // Buttons are made on the first opening, so a store that is never opened creates none.
    if (!isInitialized) Initialize();
    UpdateCurrency();
    if (StorePanel) StorePanel->SetActive(true);
    PlaySound(false);
    if (StopTime) GetRuntime().GetTime().timeScale = VrennSettings::GetPauseTimeScale();
}

void Vrenn_StoreManager::CloseStore() {
    UpdateCurrency();
    if (StorePanel) StorePanel->SetActive(false);
    // Sets the default scale whether or not opening had slowed the game, so a scale set by other
    // code does not survive closing.
    GetRuntime().GetTime().timeScale = VrennSettings::GetDefaultTimeScale();
    PlaySound(false);
}

void Vrenn_StoreManager::Initialize() {
    if (isInitialized) return;
    tempID = -1;
    UpdateCurrency();
    for (size_t i = 0; i < VirtualItems.size(); ++i)
        AddItemButton(static_cast<int32_t>(i));
    // Set even when some buttons could not be made; later openings do not try those again.
    isInitialized = true;
}

void Vrenn_StoreManager::AddItemButton(int32_t id) {
    if (!VirtualButtonPrefab || !VirtualButtonContainer) {
        Engine::Log::Error("The store has no button template or no container; item " +
                           std::to_string(id) + " has no button");
        return;
    }
    // The new button is parented to the container, and its place there follows the order of the
    // items.
    Engine::SceneObject* object =
        GetRuntime().Instantiate(*VirtualButtonPrefab, VirtualButtonContainer.Get());
    auto* storeButton = object ? object->GetComponent<Vrenn_StoreButton>() : nullptr;
    if (!storeButton) {
        Engine::Log::Error("The store's button template carries no Vrenn_StoreButton");
        return;
    }
    // Named after the handler and the item, so scripts press a given item's button.
    object->SetName("QueuePurchaseVirtualItem" + std::to_string(id));
    storeButton->Initialize(VirtualItems[static_cast<size_t>(id)]);
    VirtualButtons.emplace_back(storeButton);
    // A template without a button component still shows its item but cannot be clicked.
    if (auto* button = object->GetComponent<Engine::Button>()) {
        // Replacing drops handlers the template brought along, so one click queues one purchase.
        // The handler holds a checked reference, so a click after the store is gone does nothing.
        button->ReplaceClickHandlers([self = Engine::Ref<Vrenn_StoreManager>(this), id] {
            if (self) self->QueuePurchaseVirtualItem(id);
        });
    }
}

void Vrenn_StoreManager::UpdateCurrency() {
    if (Coins) Coins->SetText(std::to_string(Balance(CurrencyTypes::Coins)));
    if (Gems) Gems->SetText(std::to_string(Balance(CurrencyTypes::Gems)));
}

bool Vrenn_StoreManager::CanAfford(const CurrencyData& price) const {
    // A balance equal to the price is enough: 50 coins buy an item costing 50 and leave 0.
    return Balance(price.Currency) >= price.Amount;
}

void Vrenn_StoreManager::ShowShortfall(const CurrencyData& price) {
    Platform::Native::AlertDialog dialog;
    dialog.SetTitle("Uhh Ohh !");
    dialog.SetMessage("You don't have enough " + CurrencyName(price.Currency) + ".");
    dialog.AddCancelButton("Ok");
    dialog.Show(GetRuntime());
}

void Vrenn_StoreManager::QueuePurchaseVirtualItem(int32_t id) {
    // The id can come from outside the buttons, so it is checked before it indexes the list; the
    // negative test comes first because the cast would turn -1 into a huge number.
    if (id < 0 || static_cast<size_t>(id) >= VirtualItems.size()) {
        Engine::Log::Error("The store has no item " + std::to_string(id));
        return;
    }
    const VirtualItem& item = VirtualItems[static_cast<size_t>(id)];
    // Checked before asking, so the player is not asked to confirm something out of reach.
    if (!CanAfford(item.ItemToUse)) {
        ShowShortfall(item.ItemToUse);
        return;
    }
    tempID = id;
    Platform::Native::AlertDialog dialog;
    dialog.SetTitle("Confirm your purchase");
    dialog.SetMessage("Do you want to buy " + item.Name + " for " +
                      std::to_string(item.ItemToUse.Amount) + " " +
                      CurrencyName(item.ItemToUse.Currency) + "?");
    // The dialog buys the item it named: a second item queued meanwhile (its dialog waits
    // behind this one) must not change what this "Purchase" buys.
    dialog.AddButton("Purchase", {this, [this, id] {
                                      tempID = id;
                                      PurchaseVirtualItem();
                                  }});
    dialog.AddCancelButton("Cancel");
    dialog.Show(GetRuntime());
}

void Vrenn_StoreManager::PurchaseVirtualItem() {
    // Catches a direct call made before any item was queued, when tempID is still -1.
    if (tempID < 0 || static_cast<size_t>(tempID) >= VirtualItems.size()) {
        Engine::Log::Error("No store item is waiting for its purchase");
        return;
    }
    // A copy, so the charge, the reward and the message all describe the same item whatever
    // happens to the list meanwhile.
    const VirtualItem item = VirtualItems[static_cast<size_t>(tempID)];
    // Another purchase may have spent the balance since this one was confirmed; the balance
    // never goes below zero for an item.
    if (!CanAfford(item.ItemToUse)) {
        // With 100 coins, two items at 80 can both be queued; the first purchase leaves 20, and
        // the second ends here with nothing taken.
        ShowShortfall(item.ItemToUse);
        return;
    }
    // The price goes first and the goods follow, each step with its own save, so the success
    // message comes after both.
    Take(item.ItemToUse);
    Give(item.ItemToGive);
    PlaySound(true);
    Platform::Native::AlertDialog dialog;
    dialog.SetTitle("Item Purchased");
    dialog.SetMessage(item.Name + " has been purchased and " +
                      std::to_string(item.ItemToGive.Amount) + " " +
                      CurrencyName(item.ItemToGive.Currency) + " have been to your inventory.");
    dialog.AddCancelButton("Ok");
    dialog.Show(GetRuntime());
    // Both labels are redrawn, since the price and the reward may be in different currencies.
    UpdateCurrency();
}

void Vrenn_StoreManager::PlaySound(bool purchased) {
    PlayScreenSound(purchased ? Generic::SoundType::VirtualItemPurchased
                              : Generic::SoundType::ButtonPressed);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
