// The game kit's gameplay scene "GamePlay": the level controller on the object tagged
// "GameController", its world (heroes, ten levels, the survival arena, the sandbox city) and
// its interface, plus a Vrenn_Demo whose buttons report progress by hand.
//
// Opened on its own, the scene plays level 1 in level mode with its briefing; arriving from
// another screen it plays the session's level, hero and mode.
#include "content/gameplay-kit/GamePlayScene.h"

#include "content/gameplay-kit/GamePlayInterface.h"
#include "content/gameplay-kit/GamePlayView.h"
#include "content/gameplay-kit/GamePlayWorld.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "src/shared/Scenes.h"

namespace Content::GamePlayKit {

namespace {

using ZelvoInteractive::Ostrel::Generic::GameMode;
using ZelvoInteractive::Ostrel::Generic::Scenes;

// Settings of the controller itself; everything it refers to is built beside it.
void AuthorSettings(Vrenn_GameController& controller) {
    controller.PreviousScene = Scenes::MainMenu;
    controller.NextScene = Scenes::GamePlay;
    // Next, previous and restart go through the loading screen.
    controller.EnableLoadingScreen = true;
    controller.ModeType = GameMode::LevelMode;
    controller.StartLevel = 1;
    controller.DeactivateOnStart = true;
    controller.EnableBriefing = true;
    controller.EnableSurvivalBriefing = true;
    controller.EnableSandboxBriefing = true;
    controller.EnableReason = true;
    controller.GameWinDelay = 1.5f;
    controller.GameLooseDelay = 1.5f;
}

}  // namespace

Vrenn_GameController* BuildGamePlay(Engine::Runtime& runtime) {
    Engine::SceneObject* holder = runtime.CreateObject("GameController");
    holder->SetTag("GameController");
    auto* controller = holder->AddComponent<Vrenn_GameController>();
    auto* demo = runtime.CreateObject("Vrenn_Demo")->AddComponent<Vrenn_Demo>();

    GamePlayInterface ui = BuildGamePlayInterface(runtime, controller, demo, HeroNames());
    AuthorSettings(*controller);
    controller->Interface = ui.references;
    controller->Players = BuildHeroes(runtime, ui.heroControls);
    controller->Levels = BuildLevels(runtime);
    controller->SurvivalLevel = BuildSurvivalLevel(runtime);
    controller->SandboxLevel = BuildSandbox(runtime);
    controller->Reasons = BuildReasons();
    BuildView(runtime, controller->Players);
    return controller;
}

namespace {

void RegisterGamePlay(Engine::Runtime& runtime) {
    runtime.Scenes().Register(ZelvoInteractive::Shared::NameOf(Scenes::GamePlay),
                              [](Engine::Runtime& r) { BuildGamePlay(r); });
}

AutoRegister registration(&RegisterGamePlay);

}  // namespace

}  // namespace Content::GamePlayKit
