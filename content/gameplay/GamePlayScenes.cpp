// The scenes the main menu leads to, "GamePlayTutorial" (the first play) and "GamePlayScene"
// (every later one): both hold the kit's gameplay scene content with its level controller,
// and beside it the game's own gameplay controller, which puts the hero chosen on the player
// selection screen into the city with its controls and camera. The tutorial scene adds the
// scripted tutorial over the interface, in place of the level briefing, as the level's first
// objective, and runs the gameplay controller's tutorial set-up. The city gives no level
// briefing either: its missions brief the player. The open city also holds its damageable cars
// and props and its civilians.
//
// Both go back to the menu, and on to the open city: "next" from either leads to
// "GamePlayScene", "previous" and the last level's "next" to "MainMenu"; a restart reloads the
// scene that is open.
#include <string>

#include "content/gameplay-kit/GamePlayScene.h"
#include "content/gameplay-kit/InterfaceKit.h"
#include "content/gameplay/CameraContent.h"
#include "content/gameplay/CityDamageables.h"
#include "content/gameplay/GameControllerContent.h"
#include "content/gameplay/MeleeFightContent.h"
#include "content/gameplay/MissionsContent.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "src/kit/screens/GameTutorial.h"
#include "src/shared/Scenes.h"

namespace Content::Gameplay {
namespace {

using Engine::SceneObject;
using GamePlayKit::AddButton;
using GamePlayKit::AddText;
using GamePlayKit::ModalPanel;
using GamePlayKit::PlacedObject;
using ZelvoInteractive::Ostrel::Controllers::GameTutorial;
using ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController;
using ZelvoInteractive::Ostrel::Generic::Scenes;
using ZelvoInteractive::Shared::NameOf;

// Above the gameplay interface, so the panel covers it and lifted targets show above it.
constexpr int kTutorialSortOrder = 10;

Vrenn_GameController* BuildPlayScene(Engine::Runtime& runtime, Scenes scene) {
    Vrenn_GameController* controller = GamePlayKit::BuildGamePlay(runtime);
    controller->CurrentScene = scene;
    controller->PreviousScene = Scenes::MainMenu;
    controller->NextScene = Scenes::GamePlayScene;
    controller->EnableBriefing = false;
    GameController* game =
        BuildGameController(runtime, *controller, scene == Scenes::GamePlayTutorial);
    BuildCameraAndHeroSwitch(runtime, *game);
    BuildMissionContent(runtime, *controller, *game);
    return controller;
}

// An instruction panel beside its target: a text, then the button that moves on.
GameTutorial::Tutorial Instruction(Engine::Runtime& runtime, SceneObject* panel, int32_t id,
                                   const std::string& text, const char* target) {
    SceneObject* box = PlacedObject(runtime, panel, "Instruction" + std::to_string(id),
                                    {0.5f, 0.5f}, {0, 0}, {900, 300});
    SceneObject* words = PlacedObject(runtime, box, "Text", {0.5f, 0.5f}, {0, 60}, {880, 140});
    AddText(*words, text, 44);
    // The tutorial binds QueueInstruction to the button itself when it starts.
    AddButton(runtime, box, "QueueInstruction" + std::to_string(id), "Got it", {0.5f, 0.5f},
              {0, -80}, [] {});
    GameTutorial::Tutorial entry;
    entry.QueueID = id;
    entry.Instruction = box;
    entry.TargetObject = runtime.Find(target, true);
    return entry;
}

void BuildTutorial(Engine::Runtime& runtime) {
    SceneObject* canvas = runtime.CreateObject("TutorialUI");
    canvas->AddComponent<Engine::Canvas>()->SetSortOrder(kTutorialSortOrder);
    SceneObject* panel = ModalPanel(runtime, canvas, "TutorialPanel", {0, 0, 0, 0.75f});
    auto* tutorial = runtime.CreateObject("GameTutorial")->AddComponent<GameTutorial>();
    tutorial->TutorialPanel = panel;
    tutorial->Instructions = {
        Instruction(runtime, panel, 1, "Your objective is always written here.", "ObjectiveText"),
        Instruction(runtime, panel, 2, "Finish before the clock runs out.", "GameTimer"),
        Instruction(runtime, panel, 3, "Pause the game here whenever you need.", "PauseGame"),
    };
}

void RegisterPlayScenes(Engine::Runtime& runtime) {
    runtime.Scenes().Register(NameOf(Scenes::GamePlayTutorial), [](Engine::Runtime& r) {
        BuildPlayScene(r, Scenes::GamePlayTutorial);
        BuildTutorial(r);
    });
    runtime.Scenes().Register(NameOf(Scenes::GamePlayScene), [](Engine::Runtime& r) {
        BuildPlayScene(r, Scenes::GamePlayScene);
        BuildCityDamageables(r);
        BuildMeleeFight(r);
    });
}

AutoRegister registration(&RegisterPlayScenes);

}  // namespace
}  // namespace Content::Gameplay
