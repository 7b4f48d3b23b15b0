/*
 * Authors the store and the buttons that lead to it. At registration a template for one item tile
 * is put among the runtime's resources under kStoreButtonTemplate; BuildStore later loads it by
 * that path and hands it to the manager with the container and the item list. The tiles themselves
 * are not made here but by whoever instantiates the template. The open button keeps no link to a
 * particular store and asks for the current instance when pressed.
 */
#include "content/screens/StoreContent.h"

#include <memory>
#include <vector>

#include "content/gameplay-kit/InterfaceKit.h"
#include "content/registry/ContentRegistry.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "src/kit/screens/Vrenn_StoreManager.h"

namespace Content::Screens {

using Content::GamePlayKit::AddButton;
using Content::GamePlayKit::AddText;
using Content::GamePlayKit::ModalPanel;
using Content::GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::CurrencyData;
using ZelvoInteractive::Ostrel::Controllers::VirtualItem;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_StoreButton;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_StoreManager;
using ZelvoInteractive::Ostrel::Generic::CurrencyTypes;

namespace {

// Above the screens, beneath the fader (1000) and the dialogs.
constexpr int kStoreSortOrder = 500;
constexpr Engine::Vector2 kItemSize{360, 240};
// Measured from centre to centre: with tiles 360 wide it leaves a gap of 40.
constexpr float kItemSpacing = 400;

// In each item the first currency is the price and the second what the buyer receives, as the
// descriptions say: the Gem Pouch takes 100 coins and gives 10 gems.
std::vector<VirtualItem> StoreItems() {
    return {
        {"Gem Pouch", "Ten gems for a hundred coins", nullptr,
         CurrencyData(CurrencyTypes::Coins, 100), CurrencyData(CurrencyTypes::Gems, 10)},
        {"Gem Chest", "Sixty gems for five hundred coins", nullptr,
         CurrencyData(CurrencyTypes::Coins, 500), CurrencyData(CurrencyTypes::Gems, 60)},
        {"Coin Bag", "Two hundred coins for twenty gems", nullptr,
         CurrencyData(CurrencyTypes::Gems, 20), CurrencyData(CurrencyTypes::Coins, 200)},
    };
}

// One item button: a tile with the item's name, its picture and its price. Tiles stand in a
// row from the left of their container, each after those already in it.
Engine::SceneObject* BuildItemButton(Engine::Runtime& runtime, Engine::SceneObject* parent) {
    // Counted before the new tile joins the parent, so the first tile gets slot 0. The centres
    // then fall at x 180, 580 and 980; a fourth at 1380 would still end at 1560, within the
    // container's 1600, but a fifth would not. Without a parent the slot is 0.
    const float slot = parent ? static_cast<float>(parent->ChildCount()) : 0;
    Engine::SceneObject* tile = PlacedObject(runtime, parent, "QueuePurchaseVirtualItem", {0, 0.5f},
                                             {kItemSize.x / 2 + slot * kItemSpacing, 0}, kItemSize);
    tile->AddComponent<Engine::Picture>()->SetColor({0.16f, 0.38f, 0.72f, 1});
    tile->AddComponent<Engine::Button>();
    auto* storeButton = tile->AddComponent<Vrenn_StoreButton>();
    Engine::SceneObject* name = PlacedObject(runtime, tile, "Name", {0.5f, 1}, {0, -40}, {340, 60});
    storeButton->UIReferences.Name = AddText(*name, "", 36);
    Engine::SceneObject* icon = PlacedObject(runtime, tile, "Icon", {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* picture = icon->AddComponent<Engine::Picture>();
    picture->SetColor({0.95f, 0.8f, 0.2f, 1});
    // The icon covers part of the tile, so it must let presses through to the tile's button.
    picture->SetCatchesPointer(false);
    storeButton->UIReferences.Icon = picture;
    Engine::SceneObject* price =
        PlacedObject(runtime, tile, "Price", {0.5f, 0}, {0, 40}, {340, 60});
    storeButton->UIReferences.Price = AddText(*price, "", 32);
    return tile;
}

// Registers the builder function, not a finished tile, so each instance is built afresh and can
// take its place from the parent's child count.
void RegisterStoreButton(Engine::Runtime& runtime) {
    runtime.Resources().RegisterValue(kStoreButtonTemplate,
                                      std::make_shared<Engine::ObjectTemplate>(&BuildItemButton));
}

AutoRegister registration(&RegisterStoreButton);

}  // namespace

void BuildStore(Engine::Runtime& runtime) {
    Engine::SceneObject* root = runtime.CreateObject("Vrenn_StoreManager");
    root->AddComponent<Engine::Canvas>()->SetSortOrder(kStoreSortOrder);
    auto* store = root->AddComponent<Vrenn_StoreManager>();
    Engine::SceneObject* panel = ModalPanel(runtime, root, "StorePanel", {0, 0, 0, 0.85f});
    Engine::SceneObject* title =
        PlacedObject(runtime, panel, "Title", {0.5f, 1}, {0, -90}, {800, 100});
    AddText(*title, "Store", 64, Engine::Color::White());
    Engine::SceneObject* coins =
        PlacedObject(runtime, panel, "Coins", {0, 1}, {220, -90}, {300, 80});
    Engine::SceneObject* gems =
        PlacedObject(runtime, panel, "Gems", {1, 1}, {-220, -90}, {300, 80});
    store->Coins = AddText(*coins, "0", 44, Engine::Color::White());
    store->Gems = AddText(*gems, "0", 44, Engine::Color::White());
    Engine::SceneObject* container =
        PlacedObject(runtime, panel, "VirtualButtonContainer", {0.5f, 0.5f}, {0, 0}, {1600, 300});
    store->VirtualButtonContainer = container;
    store->StorePanel = panel;
    // Found by path, so RegisterAll must have run on this runtime before a scene with a store is
    // built.
    store->VirtualButtonPrefab =
        runtime.Resources().Load<Engine::ObjectTemplate>(kStoreButtonTemplate);
    store->VirtualItems = StoreItems();
    // The capture wraps the raw pointer in a Ref of the same name, so the test inside checks that
    // the manager still exists.
    AddButton(runtime, panel, "CloseStore", "Close", {0.5f, 0}, {0, 120},
              [store = Engine::Ref<Vrenn_StoreManager>(store)] {
                  if (store) store->CloseStore();
              });
}

void AddOpenStoreButton(Engine::Runtime& runtime, Engine::SceneObject* parent,
                        Engine::Vector2 anchor, Engine::Vector2 position) {
    // Looks up the manager at the press because the copy built with this scene may not be the one
    // that was kept. With no instance the press does nothing.
    AddButton(runtime, parent, "OpenStore", "Store", anchor, position, [] {
        if (Vrenn_StoreManager* store = Vrenn_StoreManager::Instance()) store->OpenStore(false);
    });
}

}  // namespace Content::Screens
