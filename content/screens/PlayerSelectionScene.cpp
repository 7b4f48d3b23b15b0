// The scene "PlayerSelection": the three heroes, one shown at a time as a tile in the hero's
// colour, with three attribute bars, the paging, play, back, purchase and store buttons. The
// flying hero is free, the stealth master opens at level 3 and the magnet girl costs 500
// coins. Play leaves for the kit's gameplay scene through the loading screen.
#include <string>
#include <vector>

#include "content/gameplay-kit/InterfaceKit.h"
#include "content/registry/ContentRegistry.h"
#include "content/screens/ScreenLayout.h"
#include "content/screens/StoreContent.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "src/kit/screens/Vrenn_PlayerSelection.h"
#include "src/shared/Scenes.h"

namespace Content::Screens {
namespace {

using GamePlayKit::AddButton;
using GamePlayKit::AddText;
using GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::PlayerAttributes;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_PlayerSelection;
using ZelvoInteractive::Ostrel::Generic::ItemPurchaseTypes;
using ZelvoInteractive::Ostrel::Generic::Scenes;

// One row of the hero table, which BuildHeroes turns into a scene object and a PlayerAttributes
// entry. The price matters to the VirtualItem purchase type and the level to LevelBased; the field
// that does not apply is left at 0.
struct HeroLook {
    const char* name;
    Engine::Color color;
    std::vector<int32_t> attributes;  // power, speed, defence
    ItemPurchaseTypes purchase;
    int32_t price;
    int32_t level;
    const char* info;
};

// Built on the first call and then shared, unchanged, by every later build of the scene. The order
// of the entries becomes the order of the screen's Players.
const std::vector<HeroLook>& Heroes() {
    static const std::vector<HeroLook> heroes = {
        {"Flying Hero", {0.2f, 0.45f, 0.9f, 1}, {70, 90, 60}, ItemPurchaseTypes::None, 0, 0, ""},
        {"Stealth Master",
         {0.25f, 0.25f, 0.3f, 1},
         {80, 70, 70},
         ItemPurchaseTypes::LevelBased,
         0,
         3,
         "Reach level 3 to unlock the Stealth Master."},
        {"Magnet Girl",
         {0.8f, 0.25f, 0.4f, 1},
         {95, 60, 75},
         ItemPurchaseTypes::VirtualItem,
         500,
         0,
         "Buy the Magnet Girl for 500 coins."},
    };
    return heroes;
}

void BuildHeroes(Engine::Runtime& runtime, Engine::SceneObject* canvas,
                 Vrenn_PlayerSelection& screen) {
    for (const HeroLook& look : Heroes()) {
        // All heroes stand at the same spot, left of the centre, since one is shown at a time;
        // nothing here hides the others, so that is left to the screen, which gets each model as
        // PlayerObject.
        Engine::SceneObject* model =
            PlacedObject(runtime, canvas, look.name, {0.5f, 0.5f}, {-300, 40}, {360, 480});
        auto* picture = model->AddComponent<Engine::Picture>();
        picture->SetColor(look.color);
        // The models are plain display, so they let the pointer through to whatever lies under
        // them.
        picture->SetCatchesPointer(false);
        PlayerAttributes hero;
        hero.PlayerName = look.name;
        // Ties the entry to the object just made for the same hero; a model and its data must be
        // paired within one pass of the loop.
        hero.PlayerObject = model;
        hero.PlayerInfo = look.info;
        hero.Attributes = look.attributes;
        hero.PurchaseType = look.purchase;
        hero.VirtualItemPrice = look.price;
        hero.LevelRequired = look.level;
        screen.Players.push_back(hero);
    }
}

void BuildDetails(Engine::Runtime& runtime, Engine::SceneObject* canvas,
                  Vrenn_PlayerSelection& screen) {
    auto& ui = screen.SelectionUI;
    ui.PlayerName =
        AddText(*PlacedObject(runtime, canvas, "PlayerName", {0.5f, 0.5f}, {300, 240}, {700, 90}),
                "", 56, Engine::Color::White());
    // One bar per attribute, top to bottom at y 120, 40 and -40. The count has to match the three
    // values each hero carries in Heroes().
    for (int k = 0; k < 3; ++k) {
        Engine::SceneObject* bar = PlacedObject(runtime, canvas, "Attribute" + std::to_string(k),
                                                {0.5f, 0.5f}, {300, 120.0f - 80.0f * k}, {600, 36});
        bar->AddComponent<Engine::Picture>()->SetColor({0.2f, 0.22f, 0.3f, 1});
        Engine::SceneObject* fill = runtime.CreateObject("Fill", bar);
        fill->AddComponent<Engine::InterfaceRect>();
        auto* picture = fill->AddComponent<Engine::Picture>();
        picture->SetColor({0.3f, 0.75f, 0.35f, 1});
        picture->SetFillMethod(Engine::PictureFill::Horizontal);
        // Bars are appended in the order of k, so bar 0 stands for the first attribute of a hero
        // (power), bar 1 for speed and bar 2 for defence.
        ui.AtrributeFillBars.emplace_back(picture);
    }
    Engine::SceneObject* info =
        PlacedObject(runtime, canvas, "PlayerInfo", {0.5f, 0.5f}, {300, -170}, {700, 90});
    // The object and its text are handed over separately, so that the whole block can be switched
    // as well as its wording changed.
    ui.PlayerInfoObject = info;
    ui.PlayerInfoText = AddText(*info, "", 36, Engine::Color::White());
    ui.CoinsAmount =
        AddText(*PlacedObject(runtime, canvas, "CoinsAmount", {1, 1}, {-200, -90}, {300, 80}), "0",
                44, Engine::Color::White());
    ui.PurchaseButton_Virtual = AddButton(runtime, canvas, "PurchasePlayerVirtual", "Buy",
                                          {0.5f, 0.5f}, {300, -280}, [] {});
    // A child of the purchase button, anchored to the middle of its right edge with its centre 90
    // beyond it, so the price follows the button. The button must therefore exist before this
    // line.
    Engine::SceneObject* amount =
        PlacedObject(runtime, &ui.PurchaseButton_Virtual->GetSceneObject(),
                     "PurchaseAmount_Virtual", {1, 0.5f}, {90, 0}, {160, 80});
    ui.PurchaseAmount_Virtual = AddText(*amount, "", 36, Engine::Color::White());
}

void BuildButtons(Engine::Runtime& runtime, Engine::SceneObject* canvas,
                  Vrenn_PlayerSelection& screen) {
    // Taken by value into each callback and tested there, so a button pressed after the screen is
    // gone does nothing.
    const Engine::Ref<Vrenn_PlayerSelection> ref(&screen);
    auto& ui = screen.SelectionUI;
    // The paging buttons and the play button are kept in SelectionUI for the screen to reach. Back
    // and the store button are not, as they work through their callbacks alone. The two arrows sit
    // at x -620 and 20, which is 320 to either side of the models at -300.
    ui.PreviousPlayer =
        AddButton(runtime, canvas, "SelectPrevious", "<", {0.5f, 0.5f}, {-620, 40}, [ref] {
            if (ref) ref->SelectPrevious();
        });
    ui.NextPlayer = AddButton(runtime, canvas, "SelectNext", ">", {0.5f, 0.5f}, {20, 40}, [ref] {
        if (ref) ref->SelectNext();
    });
    ui.PlayLevel = AddButton(runtime, canvas, "NextButton", "Play", {1, 0}, {-220, 110}, [ref] {
        if (ref) ref->NextButton();
    });
    AddButton(runtime, canvas, "BackButton", "Back", {0, 0}, {220, 110}, [ref] {
        if (ref) ref->BackButton();
    });
    AddOpenStoreButton(runtime, canvas, {0.5f, 0}, {0, 110});
}

void BuildPlayerSelection(Engine::Runtime& runtime) {
    // The store has a root canvas of its own, so it is built beside this screen's canvas and not
    // under it.
    BuildStore(runtime);
    Engine::SceneObject* canvas = ScreenCanvas(runtime, "PlayerSelectionUI", "Choose a hero");
    auto* screen = canvas->AddComponent<Vrenn_PlayerSelection>();
    // Back returns to the level selection, while Play goes on to the gameplay scene; both are only
    // data here, read by the component when its buttons are pressed.
    screen->PreviousScene = Scenes::LevelSelection;
    screen->NextScene = Scenes::GamePlay;
    screen->EnableLoadingScreen = true;
    screen->EnablePlayerInfo = false;
    BuildHeroes(runtime, canvas, *screen);
    BuildDetails(runtime, canvas, *screen);
    BuildButtons(runtime, canvas, *screen);
}

void RegisterPlayerSelection(Engine::Runtime& runtime) {
    runtime.Scenes().Register(ZelvoInteractive::Shared::NameOf(Scenes::PlayerSelection),
                              &BuildPlayerSelection);
}

AutoRegister registration(&RegisterPlayerSelection);

}  // namespace
}  // namespace Content::Screens
