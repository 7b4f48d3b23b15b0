#pragma once
// The hero's side of a melee fight sequence: one attack button, pressed over and over. Each
// accepted press (at most one every 0.5 s) picks a living combatant, turns the hero to it,
// dashes to just in front of it and plays the next step of a four-step combo; the attack
// clip's impact frame (HitEvent) lands the blow. The final blow on the last combatant plays at
// half speed through its own camera. A combatant's landed strike (DamageEvent) makes the hero
// flinch without control for half a second.
//
// A behaviour of the hero's movement controller, which it switches off while the hero attacks,
// counters or flinches so that the stick does not move the hero meanwhile. Authored disabled:
// the fight trigger switches it on, the gameplay controller's fight reset off again.
//
// Main thread only. The attack, counter and flinch waits run on game time, the final blow's
// wait on real time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "platform/movement/MovementBehaviour.h"
#include "platform/movement/MovementController.h"
#include "src/game/gameplay/ParticleSystemScript.h"

class EnemyDetection;
class EnemyManager;
class EnemyScript;

class CombatScript : public Platform::Movement::MovementBehaviour {
  public:
    // Found when the component starts.
    Engine::Ref<EnemyManager> enemyManager;
    Engine::Ref<EnemyDetection> enemyDetection;
    Engine::Ref<Platform::Movement::MovementController> movementInput;
    Engine::Ref<Engine::Animator> animator;
    // The combatant being attacked.
    Engine::Ref<EnemyScript> lockedTarget;

    // ---- authored ----
    // How long an ordinary combo attack blocks the next one.
    float attackCooldown = 0;
    // Where the punch impact effect plays (a point on the hero's hand), and the effect.
    Engine::Ref<Engine::SceneObject> punchPosition;
    Engine::Ref<ParticleSystemScript> punchParticle;
    // Switched on for the final blow; its focus point is moved onto the final victim.
    Engine::Ref<Engine::SceneObject> lastHitCamera;
    Engine::Ref<Engine::SceneObject> lastHitFocusObject;

    // ---- read by the combatants ----
    // While an attack's block time runs.
    bool isAttackingEnemy = false;
    // During the counter dodge.
    bool isCountering = false;

    // Raised when the hero starts a dash at a combatant, when a blow lands on it and when the
    // hero counters it.
    Engine::Event<EnemyScript*> OnTrajectory;
    Engine::Event<EnemyScript*> OnHit;
    Engine::Event<EnemyScript*> OnCounterAttack;

    // Index of the last combo step played.
    int32_t animationCount = 0;
    // The combo's animator triggers, in order.
    std::array<std::string, 4> attacks;
    // Seconds until the next attack press is accepted.
    float timeleft = 0.5f;

    void Start() override;
    void Update() override;

    // The impact frame of the hero's attack clips: the blow lands on the locked target.
    void HitEvent();
    // A combatant's strike landed: the hero flinches.
    void DamageEvent();
    // One combo step at `target` (a dash when it is nearer than 15 units), else the ground
    // punch.
    void Attack(EnemyScript* target, float distance);
    // Where a dash at `target` ends: 0.95 units in front of it, or where the hero stands when
    // it is nearer than that.
    Engine::Vector3 TargetOffset(const EnemyScript& target) const;
    // The counter against a combatant winding up its strike. No control calls it yet; it is
    // here for an authored counter button.
    void CounterCheck();

  private:
    bool PressedAttack() const;
    // False when the press could not be turned into an attack (no director yet, or nobody to
    // pick), so the hero keeps its movement.
    bool OnAttack();
    bool AttackCheck();
    void AttackType(std::string_view attackTrigger, float cooldown, EnemyScript* target,
                    float movementDuration);
    void MoveTorwardsTarget(EnemyScript& target, float duration);
    float TargetDistance(const EnemyScript& target) const;
    EnemyScript* ClosestCounterEnemy() const;
    bool isLastHit();  // NOLINT(readability-identifier-naming): the game's own name
    void SetMovement(bool enabled);
    void SetTrigger(std::string_view trigger);
    void Restart(Engine::RoutineId& id, Engine::Routine routine);
    Engine::Routine AttackCoroutine(float blockTime);
    Engine::Routine CounterCoroutine(float duration);
    Engine::Routine HitCoroutine();
    Engine::Routine FinalBlowCoroutine();

    Engine::RoutineId counter_ = 0;
    Engine::RoutineId attack_ = 0;
    Engine::RoutineId flinch_ = 0;
};
