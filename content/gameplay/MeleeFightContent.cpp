#include "content/gameplay/MeleeFightContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/game/combat/CombatEnemyController.h"
#include "src/game/combat/CombatScript.h"
#include "src/game/combat/EnemyDetection.h"
#include "src/game/combat/EnemyManager.h"
#include "src/game/combat/EnemyScript.h"
#include "src/game/combat/combatFightEnable.h"
#include "src/game/gameplay/GameController.h"

namespace Content::Gameplay {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::SceneObject;
using Engine::Vector3;

// The physics layer of the combatants, which the heroes' detectors search.
constexpr int kCombatantLayer = 9;
// North of the spawn point, clear of the plaza and the parked cars.
const Vector3 kFightCentre{0, 0, 12};
const Vector3 kZoneSize{10, 4, 10};
// Combatants around the centre, and the side of the melee camera.
const Vector3 kCombatantSpots[] = {{-2.5f, 0, 2}, {2.5f, 0, 2}, {0, 0, 3.5f}};
const Vector3 kLastHitCameraSpot{4, 2.5f, -4};
// Above every other camera, so it draws the frame while it is on.
constexpr int kLastHitCameraPriority = 100;
constexpr float kAttackCooldown = 0.4f;

// A strike whose blow lands at its impact frame.
std::shared_ptr<AnimationClip> Strike(const std::string& name, float length, float impact) {
    return std::make_shared<AnimationClip>(
        name, length, false, std::vector<Engine::AnimationEvent>{{impact, "HitEvent"}});
}

// Layer "Base": an idle state and one state per trigger, back to idle at its end.
void AddStrikes(AnimatorController::Layer& layer,
                const std::vector<std::shared_ptr<AnimationClip>>& clips) {
    layer.AddState("Idle", nullptr);
    for (const auto& clip : clips) {
        layer.AddState(clip->Name(), clip);
        layer.AddAnyStateTransition(clip->Name()).If(clip->Name());
        layer.AddTransition(clip->Name(), "Idle").exitTime = 1.0f;
    }
}

// The heroes' combo steps and ground punch land their blows; the dodge and the flinch do not.
std::shared_ptr<AnimatorController> HeroMelee() {
    auto controller = std::make_shared<AnimatorController>();
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const char* attack : {"AirKick", "AirKick2", "AirPunch", "AirKick3", "GroundPunch"}) {
        controller->AddTrigger(attack);
        clips.push_back(Strike(attack, 0.5f, 0.3f));
    }
    for (const char* move : {"Dodge", "Hit"}) {
        controller->AddTrigger(move);
        clips.push_back(std::make_shared<AnimationClip>(move, 0.4f));
    }
    AddStrikes(controller->AddLayer("Base"), clips);
    return controller;
}

// A combatant's punch lands at its impact frame; "Death" ends in a pose that stays; the melee
// layer (index 1), raised by the fight, holds the punch.
std::shared_ptr<AnimatorController> CombatantMoves() {
    auto controller = std::make_shared<AnimatorController>();
    for (const char* trigger : {"AirPunch", "Hit", "Death"})
        controller->AddTrigger(trigger);
    controller->AddFloat("InputMagnitude");
    controller->AddFloat("StrafeDirection");
    controller->AddBool("Strafe");
    AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Idle", nullptr);
    base.AddState("Down", std::make_shared<AnimationClip>("Death", 1.0f));
    base.AddAnyStateTransition("Down").If("Death");
    AddStrikes(controller->AddLayer("Melee", 0), {Strike("AirPunch", 0.6f, 0.35f)});
    return controller;
}

void Shape(SceneObject& object, const char* material, Engine::Color color) {
    object.AddComponent<Engine::MeshRenderer>(std::make_shared<Engine::Material>(material, color),
                                              Engine::PrimitiveMesh::Capsule);
}

EnemyScript* Combatant(Engine::Runtime& runtime, SceneObject* group, int n,
                       const std::shared_ptr<AnimatorController>& moves) {
    SceneObject* combatant = runtime.CreateObject("Combatant" + std::to_string(n + 1), group);
    combatant->transform.SetLocalPosition(kCombatantSpots[n]);
    combatant->SetLayer(kCombatantLayer);
    SceneObject* body = runtime.CreateObject("Body", combatant);
    body->transform.SetLocalPosition({0, 1, 0});
    body->transform.SetLocalScale({0.6f, 1, 0.6f});
    Shape(*body, "Combatant", {0.45f, 0.1f, 0.12f, 1});
    combatant->AddComponent<Engine::CharacterMover>()->SetCenter({0, 1, 0});
    combatant->AddComponent<Engine::Animator>(moves);
    auto* enemy = combatant->AddComponent<EnemyScript>();
    enemy->SetEnabled(false);
    combatant->AddComponent<CombatEnemyController>();
    return enemy;
}

// A hero that fights in melee: its attack clips, its detector, the final-blow camera, and its
// combat, off until a fight zone opens.
void ArmHero(Engine::Runtime& runtime, SceneObject& hero, SceneObject& lastHitCamera,
             SceneObject& focus) {
    hero.SetTag("Player");
    if (!hero.GetComponent<Engine::Animator>()) hero.AddComponent<Engine::Animator>(HeroMelee());
    SceneObject* detector = hero.FindChild("enemy_detector");
    if (!detector) detector = runtime.CreateObject("enemy_detector", &hero);
    detector->AddComponent<EnemyDetection>()->layerMask = Engine::LayerBit(kCombatantLayer);
    detector->SetActive(false);
    SceneObject* fist = runtime.CreateObject("PunchPosition", &hero);
    fist->transform.SetLocalPosition({0.3f, 1.3f, 0.5f});
    auto* combat = hero.AddComponent<CombatScript>();
    combat->attackCooldown = kAttackCooldown;
    combat->punchPosition = fist;
    combat->lastHitCamera = &lastHitCamera;
    combat->lastHitFocusObject = &focus;
    combat->SetEnabled(false);
}

}  // namespace

void BuildMeleeFight(Engine::Runtime& runtime) {
    GameController* game = runtime.FindObjectOfType<GameController>(true);
    if (!game) return;
    SceneObject* fight = runtime.CreateObject("MeleeFight");
    fight->transform.SetPosition(kFightCentre);
    SceneObject* focus = runtime.CreateObject("LastHitFocus", fight);
    SceneObject* lastHitCamera = runtime.CreateObject("LastHitCamera", fight);
    lastHitCamera->transform.SetLocalPosition(kLastHitCameraSpot);
    lastHitCamera->transform.LookAt(kFightCentre + Vector3{0, 1, 0});
    lastHitCamera->AddComponent<Engine::Camera>()->priority = kLastHitCameraPriority;
    lastHitCamera->SetActive(false);
    for (SceneObject* hero : {game->aerion.Get(), game->katanor.Get()}) {
        if (hero) ArmHero(runtime, *hero, *lastHitCamera, *focus);
    }

    SceneObject* group = runtime.CreateObject("Combatants", fight);
    group->AddComponent<EnemyManager>()->SetEnabled(false);
    auto* zone = runtime.CreateObject("FightZone", fight)->AddComponent<combatFightEnable>();
    auto* volume = zone->GetSceneObject().AddComponent<Engine::BoxCollider>();
    volume->SetSize(kZoneSize);
    volume->SetCenter({0, kZoneSize.y / 2, 0});
    volume->SetTrigger(true);
    const auto moves = CombatantMoves();
    // Every combatant switches on the flying hero's detector; the sword hero's finds its
    // targets at random as long as nothing steers the search.
    SceneObject* detector = game->aerion ? game->aerion->FindChild("enemy_detector") : nullptr;
    for (int n = 0; n < static_cast<int>(std::size(kCombatantSpots)); ++n) {
        EnemyScript* enemy = Combatant(runtime, group, n, moves);
        enemy->GetSceneObject().GetComponent<CombatEnemyController>()->EnemyDetection = detector;
        zone->enemies.emplace_back(&enemy->GetSceneObject());
    }
}

}  // namespace Content::Gameplay
