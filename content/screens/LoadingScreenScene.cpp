// The scene "LoadingScreen": the loading bar (with the spinning icon beside it for the icon
// variant) over a dark backdrop; the rectangle ad shows above it while the target loads.
#include "content/gameplay-kit/InterfaceKit.h"
#include "content/registry/ContentRegistry.h"
#include "content/screens/ScreenLayout.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "src/kit/screens/SpinningIcon.h"
#include "src/kit/screens/Vrenn_LoadingScreen.h"
#include "src/shared/Scenes.h"

namespace Content::Screens {
namespace {

using GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::SpinningIcon;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_LoadingScreen;
using ZelvoInteractive::Ostrel::Generic::Scenes;

void BuildLoadingScreen(Engine::Runtime& runtime) {
    Engine::SceneObject* canvas = ScreenCanvas(runtime, "LoadingScreenUI", "Loading");
    auto* screen = canvas->AddComponent<Vrenn_LoadingScreen>();
    // Anchored to the middle of the bottom edge and raised by 160, so the bar keeps its place
    // there at other canvas sizes.
    Engine::SceneObject* bar =
        PlacedObject(runtime, canvas, "LoadingBar", {0.5f, 0}, {0, 160}, {1200, 48});
    bar->AddComponent<Engine::Picture>()->SetColor({0.2f, 0.22f, 0.3f, 1});
    // A child of the bar, so it is placed relative to the bar and moves with it.
    Engine::SceneObject* fill = runtime.CreateObject("LoadingBarFill", bar);
    fill->AddComponent<Engine::InterfaceRect>();
    auto* fillPicture = fill->AddComponent<Engine::Picture>();
    fillPicture->SetColor({0.3f, 0.75f, 0.35f, 1});
    // Horizontal fill lets progress be shown by how much of the picture is drawn, without resizing
    // the object.
    fillPicture->SetFillMethod(Engine::PictureFill::Horizontal);
    // Anchored to the bottom right corner, with the negative x bringing it 140 inwards.
    Engine::SceneObject* icon =
        PlacedObject(runtime, canvas, "LoadingIcon", {1, 0}, {-140, 140}, {96, 96});
    icon->AddComponent<Engine::Picture>()->SetColor({0.95f, 0.8f, 0.2f, 1});
    icon->AddComponent<SpinningIcon>();
    // The screen component finds its parts through these references, not by object name. The bar
    // and the icon are handed over as whole objects, the fill as its Picture.
    screen->LoadingBar = bar;
    screen->LoadingBarFill = fillPicture;
    screen->LoadingIcon = icon;
}

void RegisterLoadingScreen(Engine::Runtime& runtime) {
    runtime.Scenes().Register(ZelvoInteractive::Shared::NameOf(Scenes::LoadingScreen),
                              &BuildLoadingScreen);
}

AutoRegister registration(&RegisterLoadingScreen);

}  // namespace
}  // namespace Content::Screens
