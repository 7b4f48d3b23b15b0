#pragma once
// A melee fight on an empty floor, stepped with a fixed frame time: the hero at the origin
// facing +z (a movement controller, a CombatScript and an "enemy_detector" child with the
// detector, an animator with the hero's triggers), a group of combatants under their director
// (each with a character mover and an animator whose "AirPunch" clip calls HitEvent at its
// impact frame), the gameplay controller that counts the dead, the follow camera's shake, a
// final-blow camera and its focus point.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "platform/camerarig/FreeLookRig.h"
#include "platform/movement/MovementController.h"
#include "src/game/combat/CombatEnemyController.h"
#include "src/game/combat/CombatScript.h"
#include "src/game/combat/EnemyDetection.h"
#include "src/game/combat/EnemyManager.h"
#include "src/game/combat/EnemyScript.h"
#include "src/game/gameplay/GameController.h"
#include "src/game/gameplay/RigShakeCamera.h"

namespace CombatTest {

using Engine::SceneObject;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 50.0f;
inline const std::vector<std::string> kHeroTriggers{
    "AirKick", "AirKick2", "AirPunch", "AirKick3", "GroundPunch", "Dodge", "Hit"};

// The hero's triggers stay set until read: no state consumes them.
inline std::shared_ptr<Engine::AnimatorController> HeroController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const std::string& trigger : kHeroTriggers)
        controller->AddTrigger(trigger);
    controller->AddLayer("Base");
    return controller;
}

// "AirPunch" plays a 0.4 s strike whose impact frame comes at 0.25 s; "Hit" and "Death" stay
// set until read.
inline std::shared_ptr<Engine::AnimatorController> EnemyController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    for (const char* trigger : {"AirPunch", "Hit", "Death"})
        controller->AddTrigger(trigger);
    controller->AddFloat("InputMagnitude");
    controller->AddFloat("StrafeDirection");
    controller->AddBool("Strafe");
    auto strike = std::make_shared<Engine::AnimationClip>(
        "Strike", 0.4f, false, std::vector<Engine::AnimationEvent>{{0.25f, "HitEvent"}});
    Engine::AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Idle", nullptr);
    base.AddState("Strike", strike);
    base.AddAnyStateTransition("Strike").If("AirPunch");
    base.AddTransition("Strike", "Idle").exitTime = 1.0f;
    controller->AddLayer("Melee", 0);
    return controller;
}

class CombatFixture : public testing::Test {
  protected:
    // A fresh runtime for every Build, so that table cases do not see each other.
    std::unique_ptr<Engine::Runtime> world;
    Engine::Runtime& Rt() { return *world; }
    SceneObject* hero = nullptr;
    CombatScript* combat = nullptr;
    Platform::Movement::MovementController* movement = nullptr;
    EnemyDetection* detection = nullptr;
    Engine::Animator* heroAnimator = nullptr;
    EnemyManager* manager = nullptr;
    std::vector<EnemyScript*> enemies;
    GameController* game = nullptr;
    SceneObject* lastHitCamera = nullptr;
    SceneObject* focus = nullptr;
    RigShakeCamera* shake = nullptr;

    // Builds the fight with one combatant at each position, every component switched on (the
    // trigger's work done), and runs the first frame. `health` is each combatant's.
    // Without `director` the scene has no enemy manager. Without `open`, the fight is authored
    // as a fight trigger finds it: the combat, the director, the combatants off, the detector
    // object inactive, an enemy controller on every combatant.
    void Build(const std::vector<Vector3>& positions, int32_t health = 3, bool director = true,
               bool open = true) {
        enemies.clear();
        world.reset();
        world = std::make_unique<Engine::Runtime>();
        Rt().Construct([&] {
            game = Rt().CreateObject("GameplayController")->AddComponent<GameController>();
            game->TotalCountDead = 100;
            SceneObject* rig = Rt().CreateObject("FollowCamera");
            rig->AddComponent<Platform::CameraRig::FreeLookRig>();
            shake = rig->AddComponent<RigShakeCamera>();
            hero = Rt().CreateObject("Hero");
            hero->SetTag("Player");
            heroAnimator = hero->AddComponent<Engine::Animator>(HeroController());
            movement = hero->AddComponent<Platform::Movement::MovementController>();
            combat = hero->AddComponent<CombatScript>();
            combat->attackCooldown = 0.4f;
            lastHitCamera = Rt().CreateObject("LastHitCamera");
            lastHitCamera->SetActive(false);
            focus = Rt().CreateObject("LastHitFocus");
            combat->lastHitCamera = lastHitCamera;
            combat->lastHitFocusObject = focus;
            detection = Rt().CreateObject("enemy_detector", hero)->AddComponent<EnemyDetection>();
            SceneObject* group = Rt().CreateObject("Enemies");
            if (director) manager = group->AddComponent<EnemyManager>();
            for (size_t n = 0; n < positions.size(); ++n) {
                SceneObject* body = Rt().CreateObject("Enemy" + std::to_string(n), group);
                body->transform.SetPosition(positions[n]);
                body->AddComponent<Engine::CharacterMover>()->SetCenter({0, 1, 0});
                body->AddComponent<Engine::Animator>(EnemyController());
                EnemyScript* enemy = body->AddComponent<EnemyScript>();
                enemy->health = health;
                enemies.push_back(enemy);
                if (!open) {
                    enemy->SetEnabled(false);
                    body->AddComponent<CombatEnemyController>()->EnemyDetection =
                        &detection->GetSceneObject();
                }
            }
            if (!open) {
                combat->SetEnabled(false);
                if (manager) manager->SetEnabled(false);
                detection->GetSceneObject().SetActive(false);
            }
        });
        Step();
    }

    void Step(int frames = 1) {
        for (int n = 0; n < frames; ++n)
            Rt().Step(kFrame);
    }
    // Steps whole frames for `seconds` of real time.
    void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The attack key goes down in the next frame and up in the one after.
    void Press() {
        Rt().Service<Engine::Input>().InjectKeyDown(Engine::Key::V);
        Step();
        Rt().Service<Engine::Input>().InjectKeyUp(Engine::Key::V);
    }

    // The combatants stand where they are and the director sends nobody: what a test of the
    // hero's side wants to measure stays put.
    void HoldStill() {
        if (manager) manager->StopAllRoutines();
        for (EnemyScript* enemy : enemies) {
            enemy->StopAllRoutines();
            enemy->isWaiting = false;
            enemy->StopMoving();
        }
    }

    // The triggers set on the hero since the last call, in kHeroTriggers order; read ones
    // are cleared.
    std::vector<std::string> TakeTriggers() { return TakeTriggers(*heroAnimator, kHeroTriggers); }
    static std::vector<std::string> TakeTriggers(Engine::Animator& animator,
                                                 const std::vector<std::string>& names) {
        std::vector<std::string> set;
        for (const std::string& name : names) {
            if (!animator.GetTrigger(name)) continue;
            set.push_back(name);
            animator.ResetTrigger(name);
        }
        return set;
    }
    static Engine::Animator& AnimatorOf(EnemyScript* enemy) {
        return *enemy->GetSceneObject().GetComponent<Engine::Animator>();
    }

    Vector3 HeroAt() const { return hero->transform.Position(); }
    static Vector3 At(EnemyScript* enemy) { return enemy->GetTransform().Position(); }
};

}  // namespace CombatTest
