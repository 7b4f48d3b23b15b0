// The scene "MainMenu": the menu's buttons (each object named after the handler it calls), its
// exit dialog, the persistent store it opens, and the persistent reminder manager, authored here
// because every start of the game passes through the menu.
#include <string>
#include <vector>

#include "content/gameplay-kit/InterfaceKit.h"
#include "content/registry/ContentRegistry.h"
#include "content/screens/StoreContent.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "src/kit/screens/Vrenn_MainMenu.h"
#include "src/kit/screens/Vrenn_NotificationManager.h"
#include "src/shared/Scenes.h"

namespace Content {
namespace {

using GamePlayKit::AddButton;
using GamePlayKit::AddText;
using GamePlayKit::ModalPanel;
using GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_MainMenu;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_NotificationManager;
using ZelvoInteractive::Ostrel::Generic::Scenes;
using Handler = void (Vrenn_MainMenu::*)();
using Engine::SceneObject;

// The anchor for the whole menu: positions are offsets from the middle of the parent, so negative
// x lies to the left and negative y below.
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};

// A button that calls `handler` on the menu while the menu lives.
SceneObject* MenuButton(Engine::Runtime& runtime, SceneObject* parent, Vrenn_MainMenu* menu,
                        const char* name, const char* label, Engine::Vector2 position,
                        Handler handler) {
    // The handler is a member pointer, so one helper serves every button. The lambda holds a Ref
    // and checks it on each press, because the button and the menu sit on separate objects and the
    // menu may go first.
    Engine::Button* button = AddButton(runtime, parent, name, label, kCentre, position,
                                       [menu = Engine::Ref<Vrenn_MainMenu>(menu), handler] {
                                           if (Vrenn_MainMenu* live = menu.Get())
                                               (live->*handler)();
                                       });
    // Gives back the object instead of the button component, since that is what the menu's fields
    // store.
    return &button->GetSceneObject();
}

// Stacks the three modes in a column, 110 apart: 160, 50, -60. Each object is stored in the menu's
// own fields so that the menu can reach it later.
void BuildModeButtons(Engine::Runtime& runtime, SceneObject* canvas, Vrenn_MainMenu* menu) {
    auto& ui = menu->MainMenuUI;
    // Taken by reference; with a copy, the assignments below would be lost to the menu.
    ui.LevelsButton = MenuButton(runtime, canvas, menu, "PlayLevelsMode", "Play", {0, 160},
                                 &Vrenn_MainMenu::PlayLevelsMode);
    ui.SurvivalButton = MenuButton(runtime, canvas, menu, "PlaySurvivalMode", "Survival", {0, 50},
                                   &Vrenn_MainMenu::PlaySurvivalMode);
    ui.SandboxButton = MenuButton(runtime, canvas, menu, "PlaySandboxMode", "Sandbox", {0, -60},
                                  &Vrenn_MainMenu::PlaySandboxMode);
}

// Two columns at x -700 and 700 on shared rows 110 apart, from 300 down to -250. The right column
// leaves the row at -30 empty, which sets Reset and Exit apart from the links above. Buttons whose
// result is not stored, such as Settings and Exit, still work through their handler, but the menu
// gets no field for them here.
void BuildSideButtons(Engine::Runtime& runtime, SceneObject* canvas, Vrenn_MainMenu* menu) {
    using M = Vrenn_MainMenu;
    auto& ui = menu->MainMenuUI;
    MenuButton(runtime, canvas, menu, "OpenSettingsScreen", "Settings", {-700, 300},
               &M::OpenSettingsScreen);
    MenuButton(runtime, canvas, menu, "OpenGameStore", "Store", {-700, 190}, &M::OpenGameStore);
    ui.RateUs = MenuButton(runtime, canvas, menu, "RateGame", "Rate us", {-700, 80}, &M::RateGame);
    ui.Share = MenuButton(runtime, canvas, menu, "ShareGame", "Share", {-700, -30}, &M::ShareGame);
    ui.MoreGames = MenuButton(runtime, canvas, menu, "OpenMoreGames", "More games", {-700, -140},
                              &M::OpenMoreGames);
    MenuButton(runtime, canvas, menu, "PrivacyDialogue", "Privacy", {-700, -250},
               &M::PrivacyDialogue);
    ui.Facebook =
        MenuButton(runtime, canvas, menu, "Facebook", "Facebook", {700, 300}, &M::Facebook);
    ui.Youtube = MenuButton(runtime, canvas, menu, "Youtube", "YouTube", {700, 190}, &M::Youtube);
    ui.Instagram =
        MenuButton(runtime, canvas, menu, "Instagram", "Instagram", {700, 80}, &M::Instagram);
    ui.Reset = MenuButton(runtime, canvas, menu, "ResetGame", "Reset", {700, -140}, &M::ResetGame);
    MenuButton(runtime, canvas, menu, "OpenExitScreen", "Exit", {700, -250}, &M::OpenExitScreen);
}

// The two answers sit 200 to either side of the middle, under the question. Both are children of
// the panel, so they appear and vanish with it.
void BuildExitScreen(Engine::Runtime& runtime, SceneObject* canvas, Vrenn_MainMenu* menu) {
    SceneObject* panel = ModalPanel(runtime, canvas, "ExitScreen", {0, 0, 0, 0.8f});
    SceneObject* question = PlacedObject(runtime, panel, "Question", kCentre, {0, 100}, {900, 120});
    AddText(*question, "Do you want to quit?", 56);
    MenuButton(runtime, panel, menu, "ExitGame", "Quit", {-200, -60}, &Vrenn_MainMenu::ExitGame);
    MenuButton(runtime, panel, menu, "CloseExitScreen", "Stay", {200, -60},
               &Vrenn_MainMenu::CloseExitScreen);
    // Stored on the menu so that its handlers have the dialog to work with; the panel's state is
    // left as ModalPanel returns it.
    menu->MainMenuUI.ExitScreen = panel;
}

// Placed on an object of its own, outside the menu's canvas, so it does not depend on the menu's
// objects.
void BuildNotificationManager(Engine::Runtime& runtime) {
    auto* manager =
        runtime.CreateObject("NotificationManager")->AddComponent<Vrenn_NotificationManager>();
    manager->TimeValue = 24;
    manager->Messages = {"The city needs its hero. Come back and fly!",
                         "New villains are on the streets. Are you ready?",
                         "Your powers are charged. Time for the next mission!"};
}

// The order counts: the canvas and the menu component come first, because every button needs the
// one as its parent and the other as its target, and the helpers write into the menu's fields. The
// store and the reminder manager take neither, so they can follow in either order.
void BuildMainMenu(Engine::Runtime& runtime) {
    SceneObject* canvas = runtime.CreateObject("MainMenuUI");
    canvas->AddComponent<Engine::Canvas>();
    auto* menu = runtime.CreateObject("MainMenu")->AddComponent<Vrenn_MainMenu>();
    // All three modes and the loading screen are switched on here. The mode buttons are built
    // without looking at these flags.
    menu->EnableLoadingScreen = true;
    menu->EnableLevelsMode = true;
    menu->EnableSurvivalMode = true;
    menu->EnableSandboxMode = true;
    SceneObject* title = PlacedObject(runtime, canvas, "Title", kCentre, {0, 360}, {1200, 140});
    AddText(*title, "Superhero", 96);
    BuildModeButtons(runtime, canvas, menu);
    BuildSideButtons(runtime, canvas, menu);
    BuildExitScreen(runtime, canvas, menu);
    Screens::BuildStore(runtime);
    BuildNotificationManager(runtime);
}

// Only the builder is registered, under the name derived from the shared scene list, so the scene
// is found by the same name that other users of that list ask for.
void RegisterMainMenu(Engine::Runtime& runtime) {
    runtime.Scenes().Register(ZelvoInteractive::Shared::NameOf(Scenes::MainMenu), &BuildMainMenu);
}

// A namespace-scope object whose constructor receives the function, so no code here has to call it
// by name.
AutoRegister registration(&RegisterMainMenu);

}  // namespace
}  // namespace Content
