// The scene "LevelSelection": ten level buttons in two rows, the highlight frame, the play
// and back buttons and the store. Play leaves for the kit's gameplay scene through the loading
// screen, so the level chosen here is the level played.
#include <string>

#include "content/gameplay-kit/InterfaceKit.h"
#include "content/registry/ContentRegistry.h"
#include "content/screens/ScreenLayout.h"
#include "content/screens/StoreContent.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "src/kit/screens/Vrenn_LevelSelection.h"
#include "src/shared/Scenes.h"

namespace Content::Screens {
namespace {

using GamePlayKit::AddButton;
using GamePlayKit::AddText;
using GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_LevelSelection;
using ZelvoInteractive::Ostrel::Generic::Scenes;

// The row choice in BuildLevelsPanel knows just two rows, so this count has to stay at or below
// twice kPerRow; a third row would land on top of the second.
constexpr int kLevelButtons = 10;
constexpr int kPerRow = 5;
constexpr float kSpacing = 220;

void BuildLevelsPanel(Engine::Runtime& runtime, Engine::SceneObject* canvas,
                      Vrenn_LevelSelection& screen) {
    Engine::SceneObject* panel =
        PlacedObject(runtime, canvas, "LevelsPanel", {0.5f, 0.5f}, {0, 60}, {1100, 440});
    for (int i = 0; i < kLevelButtons; ++i) {
        // Centres each row on the panel: the column index minus 2 gives -2 to 2, so x runs -440,
        // -220, 0, 220, 440. With tiles 180 wide the row reaches 530 to either side, inside the
        // panel's half width of 550.
        const float x = (static_cast<float>(i % kPerRow) - (kPerRow - 1) / 2.0f) * kSpacing;
        const float y = i < kPerRow ? 110.0f : -110.0f;
        Engine::SceneObject* tile =
            PlacedObject(runtime, panel, "Level", {0.5f, 0.5f}, {x, y}, {180, 180});
        tile->AddComponent<Engine::Picture>()->SetColor({0.16f, 0.38f, 0.72f, 1});
        tile->AddComponent<Engine::Button>();
        Engine::SceneObject* label = runtime.CreateObject("Label", tile);
        label->AddComponent<Engine::InterfaceRect>();
        AddText(*label, "", 64, Engine::Color::White());
    }
    // Created after the ten tiles and under the same panel, so code that walks the panel's
    // children must not take it for a level.
    Engine::SceneObject* highlight = runtime.CreateObject("HighlightState", panel);
    highlight->AddComponent<Engine::InterfaceRect>();
    auto* frame = highlight->AddComponent<Engine::Picture>();
    frame->SetColor({1, 0.85f, 0.2f, 0.35f});
    // The frame is meant to lie over a tile; if it caught the pointer, the tile's button beneath
    // would not get the press.
    frame->SetCatchesPointer(false);
    screen.LevelsPanel = panel;
    screen.HighlightState = highlight;
}

void BuildLevelSelection(Engine::Runtime& runtime) {
    BuildStore(runtime);
    Engine::SceneObject* canvas = ScreenCanvas(runtime, "LevelSelectionUI", "Choose a level");
    auto* screen = canvas->AddComponent<Vrenn_LevelSelection>();
    screen->PreviousScene = Scenes::MainMenu;
    screen->NextScene = Scenes::GamePlay;
    screen->EnableLoadingScreen = true;
    screen->HighlightOffset = 12;
    BuildLevelsPanel(runtime, canvas, *screen);
    // The buttons' callbacks hold this reference by value and test it at each press, so a press
    // does nothing once it no longer refers to a screen.
    const Engine::Ref<Vrenn_LevelSelection> ref(screen);
    AddButton(runtime, canvas, "NextButton", "Play", {1, 0}, {-220, 110}, [ref] {
        if (ref) ref->NextButton();
    });
    AddButton(runtime, canvas, "BackButton", "Back", {0, 0}, {220, 110}, [ref] {
        if (ref) ref->BackButton();
    });
    AddOpenStoreButton(runtime, canvas, {0.5f, 0}, {0, 110});
}

void RegisterLevelSelection(Engine::Runtime& runtime) {
    runtime.Scenes().Register(ZelvoInteractive::Shared::NameOf(Scenes::LevelSelection),
                              &BuildLevelSelection);
}

// Only stores the function pointer during static initialisation; the scene becomes known to a
// runtime when RegisterAll calls it.
AutoRegister registration(&RegisterLevelSelection);

}  // namespace
}  // namespace Content::Screens
