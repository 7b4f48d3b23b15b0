// The scene "SplashScreen", the first scene of the game: the publishing label's logo, the
// splash controller, the initializer that fetches the project's remote data, and the
// persistent audio controller and settings screen that every later scene uses.
#include "content/gameplay-kit/InterfaceKit.h"
#include "content/kit/KitAudio.h"
#include "content/kit/SettingsScreen.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/Picture.h"
#include "src/kit/screens/Vrenn_Initializer.h"
#include "src/kit/screens/Vrenn_SplashScreen.h"
#include "src/shared/Scenes.h"

namespace Content {
namespace {

using ZelvoInteractive::Ostrel::Controllers::Vrenn_Initializer;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_SplashScreen;
using ZelvoInteractive::Ostrel::Generic::Scenes;
using ZelvoInteractive::Shared::NameOf;

// The main menu follows the splash; a build without it goes straight into the kit's gameplay
// scene.
Scenes NextAfterSplash(Engine::Runtime& runtime) {
    return runtime.Scenes().Has(NameOf(Scenes::MainMenu)) ? Scenes::MainMenu : Scenes::GamePlay;
}

void BuildSplashScreen(Engine::Runtime& runtime) {
    Engine::SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* logo =
        GamePlayKit::PlacedObject(runtime, canvas, "BrandLogo", {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto* splash = runtime.CreateObject("SplashScreen")->AddComponent<Vrenn_SplashScreen>();
    splash->BrandLogo = logo->AddComponent<Engine::Picture>();
    splash->NextScene = NextAfterSplash(runtime);
    splash->WaitTime = 3;
    runtime.CreateObject("Initializer")->AddComponent<Vrenn_Initializer>();
    BuildSFXController(runtime);
    BuildGameSettings(runtime);
}

void RegisterSplashScreen(Engine::Runtime& runtime) {
    runtime.Scenes().Register(NameOf(Scenes::SplashScreen), &BuildSplashScreen);
}

AutoRegister registration(&RegisterSplashScreen);

}  // namespace
}  // namespace Content
