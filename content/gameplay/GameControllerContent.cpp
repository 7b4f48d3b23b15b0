#include "content/gameplay/GameControllerContent.h"

#include <memory>
#include <string>

#include "content/gameplay-kit/GamePlayView.h"
#include "content/gameplay-kit/InterfaceKit.h"
#include "content/playground/PlaygroundControls.h"
#include "engine/interface/Canvas.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/MeshRenderer.h"
#include "platform/movement/FlyBehaviour.h"
#include "platform/movement/MoveBehaviour.h"
#include "platform/movement/MovementController.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchButton.h"

namespace Content::Gameplay {
namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Playground::ActionButton;
using Playground::ControlObject;
using Controls = GameController::ObjectRef GameController::*;

// Beneath the kit's gameplay interface (sort order 0), so its panels cover the controls.
constexpr int kControlsSortOrder = -1;
constexpr Color kShade{0, 0, 0, 0.35f};
// The action buttons' grid in the lower middle of the screen, clear of the kit's hero panel
// (lower left) and its progress buttons (lower right).
constexpr float kGridLeft = 640;
constexpr float kGridBottom = 100;
constexpr float kGridStep = 160;
constexpr Vector2 kActionSize{150, 150};
// Small enough for the longest name ("PickupMetalObjects") to stay on its button.
constexpr float kActionLabelSize = 14;

// The city the heroes are put into: a ground round the origin, away from the kit's levels.
SceneObject* BuildCity(Engine::Runtime& runtime) {
    SceneObject* city = runtime.CreateObject("City");
    SceneObject* ground = runtime.CreateObject("Ground", city);
    ground->transform.SetLocalScale({10, 1, 10});
    ground->AddComponent<Engine::MeshRenderer>(
        std::make_shared<Engine::Material>("CityGround", Color{0.32f, 0.33f, 0.36f, 1}),
        Engine::PrimitiveMesh::Plane);
    SceneObject* spawn = runtime.CreateObject("CharacterSpawnPoint", city);
    spawn->transform.SetLocalPosition({0, 0, -10});
    return spawn;
}

// What a hero needs of the controller: the point the camera looks at, the detector a fight
// switches off, a movement controller (flying for the flyers) and a kinematic body whose
// rotations a finished fight freezes.
void DressHero(Engine::Runtime& runtime, SceneObject& hero, bool flies) {
    runtime.CreateObject("Lookat", &hero)->transform.SetLocalPosition({0, 1.6f, 0});
    runtime.CreateObject("enemy_detector", &hero);
    auto* capsule = hero.AddComponent<Engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    hero.AddComponent<Engine::PhysicsBody>()->SetKinematic(true);
    hero.AddComponent<Platform::Movement::MovementController>();
    hero.AddComponent<Platform::Movement::MoveBehaviour>();
    if (flies) hero.AddComponent<Platform::Movement::FlyBehaviour>();
}

void AuthorHeroes(Engine::Runtime& runtime,
                  const ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController& level,
                  GameController& game) {
    struct Hero {
        Controls object, lookAt;
        bool flies;
    };
    // Kit hero n is selection number n-1: flying hero, sword hero, magnet hero.
    const Hero heroes[] = {{&GameController::aerion, &GameController::AerionLookat, true},
                           {&GameController::katanor, &GameController::katanorLookat, false},
                           {&GameController::Ferrano, &GameController::FerranoLookat, true}};
    for (size_t n = 0; n < std::size(heroes) && n < level.Players.size(); ++n) {
        SceneObject* hero = level.Players[n].PlayerObject.Get();
        if (!hero) continue;
        DressHero(runtime, *hero, heroes[n].flies);
        game.*heroes[n].object = hero;
        game.*heroes[n].lookAt = hero->FindChild("Lookat");
    }
}

void BuildCamera(Engine::Runtime& runtime, GameController& game) {
    // The free-look rig places the camera from now on.
    if (SceneObject* view = runtime.Find("Main Camera")) {
        if (auto* kitView = view->GetComponent<GamePlayKit::HeroViewCamera>())
            kitView->SetEnabled(false);
    }
    game.followCamera =
        runtime.CreateObject("FollowCamera")->AddComponent<Platform::CameraRig::FreeLookRig>();
    game.navigationSystem = runtime.CreateObject("NavigationSystem")
                                ->AddComponent<Platform::HudMarkers::HudMarkerSystem>();
}

SceneObject* GridButton(Engine::Runtime& runtime, SceneObject* canvas, const char* name, int column,
                        int row) {
    const Vector2 centre{kGridLeft + kGridStep * static_cast<float>(column),
                         kGridBottom + kGridStep * static_cast<float>(row)};
    return ActionButton(runtime, canvas, name, {0, 0}, centre, kActionSize, kActionLabelSize);
}

// A group of controls shown and hidden as one, holding one touch button.
SceneObject* ButtonGroup(Engine::Runtime& runtime, SceneObject* canvas, const char* group,
                         const char* button, Vector2 anchor, Vector2 centre) {
    SceneObject* holder = GamePlayKit::PlacedObject(runtime, canvas, group, anchor, centre,
                                                    {kActionSize.x + 20, kActionSize.y + 20});
    ActionButton(runtime, holder, button, {0.5f, 0.5f}, {0, 0}, kActionSize, kActionLabelSize);
    return holder;
}

void BuildActionControls(Engine::Runtime& runtime, SceneObject* canvas, GameController& game) {
    struct Placed {
        Controls field;
        const char* name;
        int column, row;
    };
    // startMelle, SwordAttack and SuperheroLanding are shown by no set-up; later steps of play
    // switch them on.
    const Placed buttons[] = {
        {&GameController::FlyButton, "Fly", 0, 0},
        {&GameController::SprintButton, "Sprint", 1, 0},
        {&GameController::jumpButton, "Jump", 2, 0},
        {&GameController::AimButton, "Aim", 3, 0},
        {&GameController::swordAttackButton, "SwordAttack", 0, 1},
        {&GameController::RadiusPunch, "RadiusPunch", 1, 1},
        {&GameController::AerionMelleButton, "AerionMelle", 2, 1},
        {&GameController::AutoTargetingButton, "AutoTargeting", 3, 1},
        {&GameController::MagneticField, "MagneticField", 0, 2},
        {&GameController::PickupMetalObjectsButton, "PickupMetalObjects", 1, 2},
        {&GameController::FerranoFireball, "ThrowFireBall", 2, 2},
        {&GameController::SuperheroLanding, "SuperheroLanding", 3, 2},
        {&GameController::startMelle, "StartMelee", 0, 3},
        {&GameController::SwordAttack, "SwordCombo", 1, 3},
    };
    for (const Placed& b : buttons)
        game.*b.field = GridButton(runtime, canvas, b.name, b.column, b.row);
    game.FightSequence =
        ButtonGroup(runtime, canvas, "FightSequence", "AerionFightSequence", {0, 0},
                    {kGridLeft + 2 * kGridStep, kGridBottom + 3 * kGridStep});
    game.characterSelections = ButtonGroup(runtime, canvas, "CharacterSelections",
                                           "CharacterChanger", {1, 0}, {-200, 720});
}

void BuildMovementControls(Engine::Runtime& runtime, SceneObject* canvas, GameController& game) {
    // The pad first, so everything drawn after it lies on top of it and takes its touches.
    SceneObject* pad =
        ControlObject(runtime, canvas, "Touchpad", {1, 0.5f}, {-480, 0}, {960, 1080}, {1, 1, 1, 0});
    pad->AddComponent<Platform::Touch::TouchPad>();
    game.touchpad = pad;
    SceneObject* stick = ControlObject(runtime, canvas, "Joystick", {0, 0}, {300, 520}, {300, 300},
                                       {1, 1, 1, 0.25f});
    stick->AddComponent<Platform::Touch::TouchStick>()->radius = 150;
    game.Joystick = stick;
    game.crossHair =
        ControlObject(runtime, canvas, "CrossHair", {0.5f, 0.5f}, {0, 0}, {40, 40}, {1, 0, 0, 1});
    game.crossHair->GetComponent<Engine::Picture>()->SetCatchesPointer(false);
}

// A call of the controller's handler while the controller lives.
std::function<void()> Calls(Engine::Ref<GameController> game, void (GameController::*handler)()) {
    return [game, handler] {
        if (GameController* live = game.Get()) (live->*handler)();
    };
}

// The hero's portrait and name, the kill counter and the pause button, under the kit's HUD.
void BuildHud(Engine::Runtime& runtime, SceneObject* canvas, GameController& game) {
    const Color portraits[] = {
        {0.1f, 0.3f, 0.9f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.8f, 0.1f, 0.5f, 1}};
    const std::pair<Controls, const char*> images[] = {
        {&GameController::aerionImage, "AerionImage"},
        {&GameController::katanorImage, "KatanorImage"},
        {&GameController::FerranoImage, "FerranoImage"}};
    for (size_t n = 0; n < std::size(images); ++n) {
        SceneObject* image = ControlObject(runtime, canvas, images[n].second, {0, 1}, {400, -170},
                                           {90, 90}, portraits[n]);
        image->GetComponent<Engine::Picture>()->SetCatchesPointer(false);
        game.*images[n].first = image;
    }
    SceneObject* name =
        GamePlayKit::PlacedObject(runtime, canvas, "NamesText", {0, 1}, {620, -170}, {320, 90});
    game.NamesText = GamePlayKit::AddText(*name, "", 40);

    SceneObject* counter =
        GamePlayKit::PlacedObject(runtime, canvas, "CounterPanel", {0.5f, 1}, {0, -170}, {260, 90});
    counter->AddComponent<Engine::Picture>()->SetColor(kShade);
    counter->GetComponent<Engine::Picture>()->SetCatchesPointer(false);
    SceneObject* counterText = GamePlayKit::PlacedObject(runtime, counter, "CurrentCounterText",
                                                         {0.5f, 0.5f}, {0, 0}, {240, 80});
    game.counterPanel = counter;
    game.CurrentCounterText = GamePlayKit::AddText(*counterText, "0/0", 48);

    game.pauseButton =
        &GamePlayKit::AddButton(runtime, canvas, "pauseButtonPress", "Menu", {0, 1}, {170, -170},
                                Calls(&game, &GameController::pauseButtonPress))
             ->GetSceneObject();
}

// Over the kit's interface: the pause panel with its four buttons.
void BuildPauseMenu(Engine::Runtime& runtime, GameController& game) {
    SceneObject* canvas = runtime.CreateObject("GameplayPauseMenu");
    canvas->AddComponent<Engine::Canvas>();
    SceneObject* panel = GamePlayKit::ModalPanel(runtime, canvas, "PausePanel", {0, 0, 0, 0.65f});
    SceneObject* title =
        GamePlayKit::PlacedObject(runtime, panel, "Title", {0.5f, 0.8f}, {0, 0}, {1200, 120});
    GamePlayKit::AddText(*title, "Paused", 72);
    struct MenuButton {
        const char* name;
        const char* label;
        void (GameController::*handler)();
    };
    const MenuButton buttons[] = {
        {"Resume", "Resume", &GameController::Resume},
        {"Home", "Home", &GameController::Home},
        {"Restart", "Restart", &GameController::Restart},
        {"OpenSettingsPanel", "Settings", &GameController::OpenSettingsPanel}};
    float x = -540;
    for (const MenuButton& b : buttons) {
        GamePlayKit::AddButton(runtime, panel, b.name, b.label, {0.5f, 0.25f}, {x, 0},
                               Calls(&game, b.handler));
        x += 360;
    }
    panel->SetActive(false);
    game.pausePanel = panel;
}

// The tutorial's objective triggers: the first is the objective in play, each completed one
// switches on the next.
void BuildObjectiveTriggers(Engine::Runtime& runtime, GameController& game) {
    SceneObject* triggers = runtime.CreateObject("ObjectiveTriggers");
    for (int n = 0; n < 3; ++n) {
        SceneObject* trigger =
            runtime.CreateObject("ObjectiveTrigger" + std::to_string(n), triggers);
        trigger->transform.SetLocalPosition({-10.0f + 10.0f * static_cast<float>(n), 0, 10});
        trigger->AddComponent<Engine::MeshRenderer>(
            std::make_shared<Engine::Material>("ObjectiveTrigger", Color{1, 0.85f, 0, 0.6f}),
            Engine::PrimitiveMesh::Cylinder);
        trigger->SetActive(n == 0);
        game.ObjectiveTrigger.emplace_back(trigger);
    }
    // Flying is taught later: the button takes no touches until the first objective is done.
    if (auto* fly = game.FlyButton->GetComponent<Platform::Touch::TouchButton>())
        fly->SetTouchAcceptance(false);
}

}  // namespace

GameController* BuildGameController(
    Engine::Runtime& runtime, ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController& level,
    bool tutorial) {
    auto* game = runtime.CreateObject("GameplayController")->AddComponent<GameController>();
    game->IsTutorial = tutorial;
    game->CharacterSpawnPoint = BuildCity(runtime);
    AuthorHeroes(runtime, level, *game);
    BuildCamera(runtime, *game);
    SceneObject* canvas = runtime.CreateObject("GameplayControls");
    canvas->AddComponent<Engine::Canvas>()->SetSortOrder(kControlsSortOrder);
    BuildMovementControls(runtime, canvas, *game);
    BuildActionControls(runtime, canvas, *game);
    BuildHud(runtime, canvas, *game);
    BuildPauseMenu(runtime, *game);
    if (tutorial) BuildObjectiveTriggers(runtime, *game);
    return game;
}

}  // namespace Content::Gameplay
