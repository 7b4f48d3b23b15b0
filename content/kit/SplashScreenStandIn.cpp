// The scene "SplashScreen" (the first scene of the game) until the splash screen itself
// exists: one object whose component runs the start-up handshake. Remove this file when the
// splash screen registers the scene.
#include "content/kit/StartupHandshake.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "src/shared/Scenes.h"

namespace Content {
namespace {

using ZelvoInteractive::Ostrel::Generic::Scenes;

void RegisterSplashScreen(Engine::Runtime& runtime) {
    runtime.Scenes().Register(
        ZelvoInteractive::Shared::NameOf(Scenes::SplashScreen), [](Engine::Runtime& r) {
            r.CreateObject("StartupHandshake")->AddComponent<StartupHandshake>();
        });
}

AutoRegister registration(&RegisterSplashScreen);

}  // namespace
}  // namespace Content
