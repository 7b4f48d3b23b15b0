// The scene "HeroPlayground": a hero on a patch of city ground between a few buildings, with
// the on-screen controls of a hero's move set, traffic on a road round the square, a marker on
// a beacon, the damage-number display and the frame-rate counter, so the stand-ins for the
// gameplay kits can be tried and checked from outside without the rest of the game.
//
// The hero "Hero" stands at the origin facing +z, with the follow camera's rig behind it looking
// the same way, so "forward" on the stick is +z; the look pad turns the rig.
#include <algorithm>
#include <memory>
#include <string>

#include "content/playground/PlaygroundControls.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "engine/interface/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/camerarig/FreeLookRig.h"
#include "platform/damagenumbers/FloatingNumbers.h"
#include "platform/framerate/FrameRateCounter.h"
#include "platform/hudmarkers/HudMarker.h"
#include "platform/hudmarkers/HudMarkerSystem.h"
#include "platform/movement/AimBehaviour.h"
#include "platform/movement/FlyBehaviour.h"
#include "platform/movement/MoveBehaviour.h"
#include "platform/movement/MovementController.h"
#include "platform/touch/TouchControls.h"
#include "platform/traffic/TrafficLoop.h"
#include "platform/traffic/TrafficVehicle.h"

namespace Content::Playground {
namespace {

using Engine::Color;
using Engine::PrimitiveMesh;
using Engine::SceneObject;
using Engine::Vector3;

// A solid, visible box: ground and buildings.
SceneObject* Block(Engine::Runtime& runtime, std::string name, Vector3 centre, Vector3 size,
                   Color color) {
    SceneObject* block = runtime.CreateObject(name);
    block->transform.SetPosition(centre);
    block->transform.SetLocalScale(size);
    block->AddComponent<Engine::BoxCollider>();
    block->AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Material>(name, color),
                                              PrimitiveMesh::Cube);
    return block;
}

void BuildCity(Engine::Runtime& runtime) {
    Block(runtime, "Ground", {0, -0.5f, 0}, {200, 1, 200}, {0.3f, 0.32f, 0.35f, 1});
    const Color stone{0.55f, 0.52f, 0.5f, 1};
    Block(runtime, "BuildingNorth", {0, 10, 40}, {30, 20, 10}, stone);
    Block(runtime, "BuildingEast", {30, 15, 0}, {10, 30, 30}, stone);
    Block(runtime, "BuildingWest", {-30, 8, 10}, {12, 16, 20}, stone);
}

// Turns the rig with the look pad, as the game's own look component does in its scenes.
class PlaygroundLook : public Engine::Component {
  public:
    float xLookSpeed = 120;
    float yLookSpeed = 1;

    void Update() override {
        auto* rig = GetComponent<Platform::CameraRig::FreeLookRig>();
        const auto& controls = GetRuntime().Service<Platform::Touch::TouchControls>();
        const Engine::Vector2 pad = controls.GetAxes("Touchpad");
        const float dt = GetRuntime().GetTime().deltaTime;
        rig->xAxisValue += pad.x * xLookSpeed * dt;
        rig->yAxisValue = std::clamp(rig->yAxisValue - pad.y * yLookSpeed * dt, 0.0f, 1.0f);
    }
};

SceneObject* BuildHero(Engine::Runtime& runtime, PlaygroundControls& controls) {
    SceneObject* hero = runtime.CreateObject("Hero");
    SceneObject* body = runtime.CreateObject("Body", hero);
    body->transform.SetLocalPosition({0, 1, 0});
    body->AddComponent<Engine::MeshRenderer>(
        std::make_shared<Engine::Material>("Hero", Color{0.1f, 0.3f, 0.9f, 1}),
        PrimitiveMesh::Capsule);
    runtime.CreateObject("HeroLookat", hero)->transform.SetLocalPosition({0, 1.6f, 0});
    hero->AddComponent<Engine::CharacterMover>()->SetCenter({0, 1, 0});
    hero->AddComponent<Platform::Movement::MovementController>();
    hero->AddComponent<Platform::Movement::MoveBehaviour>();
    hero->AddComponent<Platform::Movement::FlyBehaviour>();
    hero->AddComponent<Platform::Movement::AimBehaviour>()->crosshair = controls.crosshair;
    return hero;
}

// A road round the square with three cars at their own speeds; the fast one ends up queued
// behind the slow one. Cars are solid (kinematic bodies), so the hero bumps into them.
void BuildTraffic(Engine::Runtime& runtime) {
    auto* loop = runtime.CreateObject("RoadLoop")->AddComponent<Platform::Traffic::TrafficLoop>();
    loop->SetPoints({{-20, 0, -20}, {20, 0, -20}, {20, 0, 30}, {-20, 0, 30}});
    struct Plan {
        const char* name;
        float along, speed;
        Color color;
    };
    const Plan plans[] = {{"Car1", 0, 8, {0.8f, 0.1f, 0.1f, 1}},
                          {"Car2", 60, 12, {0.1f, 0.6f, 0.2f, 1}},
                          {"Car3", 110, 16, {0.9f, 0.8f, 0.1f, 1}}};
    for (const Plan& plan : plans) {
        SceneObject* car = runtime.CreateObject(plan.name);
        car->SetLayer(12);
        car->transform.SetPosition(loop->Road().PointAt(plan.along));
        SceneObject* shell = runtime.CreateObject("Shell", car);
        shell->transform.SetLocalPosition({0, 0.75f, 0});
        shell->transform.SetLocalScale({2, 1.5f, 4.5f});
        shell->AddComponent<Engine::MeshRenderer>(
            std::make_shared<Engine::Material>(plan.name, plan.color), PrimitiveMesh::Cube);
        auto* collider = car->AddComponent<Engine::BoxCollider>();
        collider->SetSize({2, 1.5f, 4.5f});
        collider->SetCenter({0, 0.75f, 0});
        car->AddComponent<Engine::PhysicsBody>()->SetKinematic(true);
        auto* vehicle = car->AddComponent<Platform::Traffic::TrafficVehicle>();
        vehicle->loop = loop;
        vehicle->speed = plan.speed;
    }
}

// The overlays: a marker on a beacon across the square, the damage-number display and the
// frame-rate counter, each on a canvas of its own above the controls.
void BuildOverlays(Engine::Runtime& runtime, SceneObject* hero) {
    SceneObject* hud = runtime.CreateObject("HudCanvas");
    hud->AddComponent<Engine::Canvas>()->SetSortOrder(1);
    SceneObject* beacon = Block(runtime, "Beacon", {15, 1, 20}, {1, 2, 1}, {1, 0.85f, 0, 1});
    auto* marker = beacon->AddComponent<Platform::HudMarkers::HudMarker>();
    SceneObject* icon = runtime.CreateObject("BeaconMarker", hud);
    icon->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {0, 0}, {48, 48});
    icon->AddComponent<Engine::Picture>()->SetColor({1, 0.85f, 0, 0.9f});
    icon->GetComponent<Engine::Picture>()->SetCatchesPointer(false);
    SceneObject* distance = runtime.CreateObject("Distance", icon);
    distance->AddComponent<Engine::InterfaceRect>()->Place({0.5f, 0}, {0, -30}, {160, 40});
    marker->indicator = icon;
    marker->distanceText = distance->AddComponent<Engine::Text>();
    marker->distanceText->SetCatchesPointer(false);
    marker->distanceText->SetColor(Color::White());
    runtime.CreateObject("NavigationSystem")
        ->AddComponent<Platform::HudMarkers::HudMarkerSystem>()
        ->player = hero;

    SceneObject* numbers = runtime.CreateObject("FloatingTextManager");
    numbers->AddComponent<Engine::Canvas>()->SetSortOrder(2);
    numbers->AddComponent<Platform::DamageNumbers::FloatingNumbers>();

    SceneObject* counter = runtime.CreateObject("FPSCounter", hud);
    counter->AddComponent<Engine::InterfaceRect>()->Place({0, 1}, {110, -30}, {200, 50});
    auto* fps = counter->AddComponent<Engine::Text>();
    fps->SetCatchesPointer(false);
    fps->SetColor(Color::White());
    counter->AddComponent<Platform::FrameRate::FrameRateCounter>();
}

void BuildScene(Engine::Runtime& runtime) {
    BuildCity(runtime);
    BuildTraffic(runtime);
    PlaygroundControls controls = BuildControls(runtime);
    SceneObject* hero = BuildHero(runtime, controls);
    runtime.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    SceneObject* rigObject = runtime.CreateObject("FollowCamera");
    auto* rig = rigObject->AddComponent<Platform::CameraRig::FreeLookRig>();
    rig->follow = hero;
    rig->lookAt = hero->FindChild("HeroLookat");
    rig->priority = 1;
    rigObject->AddComponent<PlaygroundLook>();
    BuildOverlays(runtime, hero);
}

void Register(Engine::Runtime& runtime) {
    runtime.Scenes().Register("HeroPlayground", &BuildScene);
}

AutoRegister registration(&Register);

}  // namespace
}  // namespace Content::Playground
