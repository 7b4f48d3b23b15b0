/*
 * Fills the streets with things that react to being hit: parked cars, bins and civilians strolling
 * on a plaza. Damageable gives cars and bins their health and the templates for wreck, smoke and
 * explosion, which build nothing until they are instantiated. Civilians get no DamageController
 * here; they have a navigation agent, a movement component and one shared set of animations. Cars,
 * bins, plaza and civilians hang from a common root that is given no offset, so the positions
 * written here can be read as world positions.
 */
#include "content/gameplay/CityDamageables.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/interface/Canvas.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/MeshRenderer.h"
#include "platform/damagenumbers/FloatingNumbers.h"
#include "src/game/enemies/AutoTargets.h"
#include "src/game/enemies/CharacterMovement.h"
#include "src/game/enemies/DamageController.h"
#include "src/game/enemies/DestoryHimself.h"
#include "src/game/enemies/VehicalCollisionController.h"

namespace Content::Gameplay {
namespace {

using Engine::Color;
using Engine::PrimitiveMesh;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kCarHealth = 150;
constexpr float kPropHealth = 60;
// Wrecks and spent explosions clear away, so the streets do not fill up.
constexpr float kWreckSeconds = 20;
constexpr float kExplosionSeconds = 1.5f;
// The plaza the civilians walk, east of the city's centre; its top is at ground level.
const Vector3 kPlazaCentre{40, -0.5f, 0};
// Covers x from 28 to 52 and z from -12 to 12; the civilians' starting spots must stay within
// that.
const Vector3 kPlazaSize{24, 1, 24};
// A hit civilian flinches this long, then runs.
constexpr float kHitReactionSeconds = 0.8f;

// Makes a new material on each call, so objects built with the same material name do not share
// one.
void Shape(SceneObject& object, const char* material, Color color, PrimitiveMesh mesh) {
    object.AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Material>(material, color),
                                              mesh);
}

// A template of one shape that removes itself after `seconds`.
std::shared_ptr<Engine::ObjectTemplate> Passing(const char* name, Color color, PrimitiveMesh mesh,
                                                Vector3 scale, float seconds) {
    // The lambda runs later, whenever the template is instantiated, so it captures by value. For
    // the name that copies only the pointer: pass a string literal or other text that outlives the
    // template.
    return std::make_shared<Engine::ObjectTemplate>(
        [=](Engine::Runtime& runtime, SceneObject* parent) {
            SceneObject* made = runtime.CreateObject(name, parent);
            made->transform.SetLocalScale(scale);
            Shape(*made, name, color, mesh);
            // Zero means the object does not remove itself and leaves that to whatever it is
            // attached to.
            if (seconds > 0) made->AddComponent<DestoryHimself>()->DestoryTime = seconds;
            return made;
        });
}

// Call this after the object's scale is set. The wreck takes its size from the scale at this
// moment: a car scaled to 2 by 1.4 by 4.2 leaves a block of the same size, but called earlier it
// would leave one of the default scale.
DamageController& Damageable(SceneObject& object, float health) {
    auto* damage = object.AddComponent<DamageController>();
    damage->Health = health;
    damage->IsGameobject = true;
    damage->ObjectRagdoll = Passing("Wreck", {0.15f, 0.13f, 0.12f, 1}, PrimitiveMesh::Cube,
                                    object.transform.LocalScale(), kWreckSeconds);
    // The smoke goes with the object it rises from.
    damage->FireSmoke = Passing("FireSmoke", {0.4f, 0.4f, 0.42f, 0.6f}, PrimitiveMesh::Sphere,
                                {1.2f, 1.2f, 1.2f}, 0);
    damage->ExplosionParticles = Passing("Explosion", {1, 0.55f, 0.1f, 0.9f}, PrimitiveMesh::Sphere,
                                         {3, 3, 3}, kExplosionSeconds);
    return *damage;
}

void BuildCar(Engine::Runtime& runtime, SceneObject* parent, const std::string& name,
              const Vector3& position, float heading) {
    SceneObject* car = runtime.CreateObject(name, parent);
    car->transform.SetLocalPosition(position);
    car->transform.SetLocalEulerAngles({0, heading, 0});
    // The cube is 1.4 high and the cars are placed at y = 0.7, half of that, so they rest on the
    // ground. A change of height needs a matching change of position.
    car->transform.SetLocalScale({2, 1.4f, 4.2f});
    Shape(*car, "ParkedCar", {0.65f, 0.12f, 0.1f, 1}, PrimitiveMesh::Cube);
    car->AddComponent<Engine::BoxCollider>();
    // A kinematic body is not pushed by forces or collisions, so the car stays parked when
    // something runs into it.
    car->AddComponent<Engine::PhysicsBody>()->SetKinematic(true);
    Damageable(*car, kCarHealth);
    car->AddComponent<VehicalCollisionController>();
}

void BuildTarget(Engine::Runtime& runtime, SceneObject* parent, const std::string& name,
                 const Vector3& position) {
    SceneObject* prop = runtime.CreateObject(name, parent);
    prop->SetTag("Targets");
    prop->transform.SetLocalPosition(position);
    prop->transform.SetLocalScale({0.8f, 1.2f, 0.8f});
    Shape(*prop, "StreetBin", {0.2f, 0.45f, 0.25f, 1}, PrimitiveMesh::Cylinder);
    // As a trigger the collider reports overlaps but blocks nothing, so characters can pass
    // through a bin, unlike a car.
    prop->AddComponent<Engine::BoxCollider>()->SetTrigger(true);
    prop->AddComponent<Engine::PhysicsBody>()->SetKinematic(true);
    prop->AddComponent<AutoTargets>();
    Damageable(*prop, kPropHealth);
}

// Walking and running loop; the hit reaction ends in the event that sends the civilian
// running.
std::shared_ptr<Engine::AnimatorController> CivilianAnimations() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "Civilian";
    Engine::AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Walk", std::make_shared<Engine::AnimationClip>("CivilianWalk", 1, true));
    base.AddState("Run", std::make_shared<Engine::AnimationClip>("CivilianRun", 0.6f, true));
    // The clip does not loop, and its length and the event time share one constant, which keeps
    // the event on the last moment of the clip. An event time beyond the length would not be
    // reached.
    base.AddState("HitReaction",
                  std::make_shared<Engine::AnimationClip>(
                      "CivilianHit", kHitReactionSeconds, false,
                      std::vector<Engine::AnimationEvent>{{kHitReactionSeconds, "StartRunning"}}));
    // Each name is both a state and the trigger leading to it, so a rename has to cover the two.
    // Starting the transitions from any state lets a hit interrupt walking and running alike.
    for (const char* trigger : {"Walk", "Run", "HitReaction"}) {
        controller->AddTrigger(trigger);
        base.AddAnyStateTransition(trigger).If(trigger);
    }
    return controller;
}

void BuildCivilians(Engine::Runtime& runtime, SceneObject* parent) {
    SceneObject* plaza = runtime.CreateObject("Plaza", parent);
    plaza->transform.SetLocalPosition(kPlazaCentre);
    plaza->transform.SetLocalScale(kPlazaSize);
    Shape(*plaza, "Plaza", {0.55f, 0.52f, 0.47f, 1}, PrimitiveMesh::Cube);
    plaza->AddComponent<Engine::BoxCollider>();
    // One controller serves the three civilians; each has an Animator of its own to play it.
    const auto animations = CivilianAnimations();
    const Vector3 spots[] = {{36, 0, -4}, {44, 0, 3}, {40, 0, 6}};
    int n = 0;
    for (const Vector3& spot : spots) {
        // Attached to the common parent and not to the plaza, whose scale of 24 by 1 by 24 would
        // stretch the figures and spread out their positions.
        SceneObject* civilian = runtime.CreateObject("Civilian" + std::to_string(++n), parent);
        civilian->transform.SetLocalPosition(spot);
        // The visible body is a child so that its scale does not affect the civilian itself, whose
        // origin is at the feet. The capsule is 2 high, so a scale of 0.9 makes it 1.8, and
        // raising its centre by 0.9 puts its lower end on the ground.
        SceneObject* body = runtime.CreateObject("Body", civilian);
        body->transform.SetLocalPosition({0, 0.9f, 0});
        body->transform.SetLocalScale({0.5f, 0.9f, 0.5f});
        Shape(*body, "Civilian", {0.3f, 0.35f, 0.7f, 1}, PrimitiveMesh::Capsule);
        civilian->AddComponent<Engine::NavigationAgent>()->SetStoppingDistance(0.5f);
        civilian->AddComponent<Engine::Animator>(animations);
        auto* walker = civilian->AddComponent<CharacterMovement>();
        walker->IsCivilian = true;
        // Strolling speed; a civilian that runs uses RunSpeed, more than three times as fast.
        walker->speed = 1.5f;
        walker->walkRadius = 8;
        walker->RunSpeed = 5;
    }
}

}  // namespace

void BuildCityDamageables(Engine::Runtime& runtime) {
    // The damage numbers get a canvas of their own, apart from the street objects, so removing a
    // wrecked car or bin does not take them along.
    SceneObject* numbers = runtime.CreateObject("DamageNumbers");
    numbers->AddComponent<Engine::Canvas>();
    numbers->AddComponent<Platform::DamageNumbers::FloatingNumbers>();
    SceneObject* street = runtime.CreateObject("Damageables");
    BuildCar(runtime, street, "ParkedCar1", {-14, 0.7f, 6}, 0);
    BuildCar(runtime, street, "ParkedCar2", {-14, 0.7f, 14}, 0);
    // Turned by 90 degrees, this car has its 4.2 length along x and covers about x = 11.9 to 16.1;
    // the other two stand lengthwise along z.
    BuildCar(runtime, street, "ParkedCar3", {14, 0.7f, 10}, 90);
    BuildTarget(runtime, street, "StreetBin1", {-8, 0.6f, 4});
    BuildTarget(runtime, street, "StreetBin2", {8, 0.6f, 4});
    BuildCivilians(runtime, street);
}

}  // namespace Content::Gameplay
