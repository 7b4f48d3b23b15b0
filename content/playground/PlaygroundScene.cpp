// The scene "HeroPlayground": a hero on a patch of city ground between a few buildings, with
// the on-screen controls of a hero's move set, so the movement controller and the touch
// controls can be tried and checked from outside without the rest of the game.
//
// The hero "Hero" stands at the origin facing +z, with the camera behind it looking the same
// way, so "forward" on the stick is +z.
#include <memory>
#include <string>

#include "content/playground/PlaygroundControls.h"
#include "content/registry/ContentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "platform/movement/AimBehaviour.h"
#include "platform/movement/FlyBehaviour.h"
#include "platform/movement/MoveBehaviour.h"
#include "platform/movement/MovementController.h"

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

SceneObject* BuildHero(Engine::Runtime& runtime, PlaygroundControls& controls) {
    SceneObject* hero = runtime.CreateObject("Hero");
    SceneObject* body = runtime.CreateObject("Body", hero);
    body->transform.SetLocalPosition({0, 1, 0});
    body->AddComponent<Engine::MeshRenderer>(
        std::make_shared<Engine::Material>("Hero", Color{0.1f, 0.3f, 0.9f, 1}),
        PrimitiveMesh::Capsule);
    hero->AddComponent<Engine::CharacterMover>()->SetCenter({0, 1, 0});
    hero->AddComponent<Platform::Movement::MovementController>();
    hero->AddComponent<Platform::Movement::MoveBehaviour>();
    hero->AddComponent<Platform::Movement::FlyBehaviour>();
    hero->AddComponent<Platform::Movement::AimBehaviour>()->crosshair = controls.crosshair;
    return hero;
}

void BuildScene(Engine::Runtime& runtime) {
    BuildCity(runtime);
    PlaygroundControls controls = BuildControls(runtime);
    BuildHero(runtime, controls);
    SceneObject* camera = runtime.CreateObject("Main Camera");
    camera->transform.SetPosition({0, 3, -6});
    camera->AddComponent<Engine::Camera>();
}

void Register(Engine::Runtime& runtime) {
    runtime.Scenes().Register("HeroPlayground", &BuildScene);
}

AutoRegister registration(&Register);

}  // namespace
}  // namespace Content::Playground
