// The scenes the main menu leads to, "GamePlayTutorial" (the first play) and "GamePlayScene"
// (every later one), until the game's own gameplay scenes exist: both hold the kit's gameplay
// scene content with its level controller, so the whole flow from the splash to play and back
// to the menu runs. The tutorial scene adds the scripted tutorial over the interface, in place
// of the level briefing, as the level's first objective.
//
// Both go back to the menu, and on to the open city: "next" from either leads to
// "GamePlayScene", "previous" and the last level's "next" to "MainMenu"; a restart reloads the
// scene that is open.
#include <string>

#include "content/gameplay-kit/GamePlayScene.h"
#include "content/gameplay-kit/InterfaceKit.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "src/kit/screens/GameTutorial.h"
#include "src/shared/Scenes.h"

namespace Content {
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

Vrenn_GameController* BuildStandIn(Engine::Runtime& runtime, Scenes scene) {
    Vrenn_GameController* controller = GamePlayKit::BuildGamePlay(runtime);
    controller->CurrentScene = scene;
    controller->PreviousScene = Scenes::MainMenu;
    controller->NextScene = Scenes::GamePlayScene;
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

void RegisterStandIns(Engine::Runtime& runtime) {
    runtime.Scenes().Register(NameOf(Scenes::GamePlayTutorial), [](Engine::Runtime& r) {
        // The tutorial explains the level in place of its briefing.
        BuildStandIn(r, Scenes::GamePlayTutorial)->EnableBriefing = false;
        BuildTutorial(r);
    });
    runtime.Scenes().Register(NameOf(Scenes::GamePlayScene),
                              [](Engine::Runtime& r) { BuildStandIn(r, Scenes::GamePlayScene); });
}

AutoRegister registration(&RegisterStandIns);

}  // namespace
}  // namespace Content
