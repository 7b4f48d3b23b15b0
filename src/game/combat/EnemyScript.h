#pragma once
// A melee combatant of a fight sequence. It always faces the hero, drifts sideways round it or
// stands, takes the hero's blows (a stun, a knock-back, death on the last point of health) and,
// when its director (EnemyManager) sends it, winds up, runs in, strikes and later backs off.
//
// It listens to the hero's CombatScript: a blow (OnHit), a counter (OnCounterAttack) and a dash
// (OnTrajectory) aimed at it; aimed at another combatant, they are ignored. Each death reports
// once to the gameplay controller's dead-enemy counter.
//
// Authored disabled; the fight trigger's enemy controller switches it on. Every wait is game
// time. Main thread only.
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/CharacterMover.h"

class CombatScript;
class EnemyDetection;
class EnemyManager;

class EnemyScript : public Engine::Component {
  public:
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<CombatScript> playerCombat;
    Engine::Ref<EnemyManager> enemyManager;
    Engine::Ref<EnemyDetection> enemyDetection;
    // Moves the combatant; also its collider.
    Engine::Ref<Engine::CharacterMover> characterController;

    // Hits left.
    int32_t health = 3;
    // Units per second of the current move order, worked out every frame.
    float moveSpeed = 1;
    // The move order in the combatant's own terms: zero, right, left, forward or back.
    Engine::Vector3 moveDirection;
    bool isPreparingAttack = false;
    bool isMoving = false;
    bool isRetreating = false;
    bool isLockedTarget = false;
    bool isStunned = false;
    // Free to circle; the circling routine moves only while it is set.
    bool isWaiting = true;
    // The wind-up warning.
    Engine::Ref<Engine::ParticleEffect> counterParticle;

    // Raised when the combatant takes a blow and when it starts backing off.
    Engine::Event<EnemyScript*> OnDamage;
    Engine::Event<EnemyScript*> OnRetreat;

    void Start() override;
    void Update() override;

    // The director's orders.
    void SetAttack();
    void SetRetreat();
    // The impact frame of the combatant's own attack clip.
    void HitEvent();
    void StopMoving();

    bool IsAttackable() const { return health > 0; }
    bool IsPreparingAttack() const { return isPreparingAttack; }
    bool IsRetreating() const { return isRetreating; }
    bool IsLockedTarget() const { return isLockedTarget; }
    bool IsStunned() const { return isStunned; }

  private:
    Engine::Routine EnemyMovement();
    Engine::Routine PrepareAttackRoutine();
    Engine::Routine RetreatRoutine();
    Engine::Routine HitRoutine();
    void StartCircling();
    void OnPlayerHit(EnemyScript* target);
    void OnPlayerCounter(EnemyScript* target);
    void OnPlayerTrajectory(EnemyScript* target);
    void Death();
    void PrepareAttack(bool active);
    void MoveEnemy(const Engine::Vector3& direction);
    void Attack();
    void StopEnemyCoroutines();
    void StopRoutineIfAny(Engine::RoutineId& id);
    // The hero's position, or the combatant's own when the hero is gone.
    Engine::Vector3 HeroPosition() const;
    float DistanceToHero() const;
    bool HeroIsBusy() const;
    void FaceHero();
    void DriveAnimator(const Engine::Vector3& direction);

    Engine::RoutineId PrepareAttackCoroutine = 0;  // NOLINT(readability-identifier-naming)
    Engine::RoutineId RetreatCoroutine = 0;        // NOLINT(readability-identifier-naming)
    Engine::RoutineId DamageCoroutine = 0;         // NOLINT(readability-identifier-naming)
    Engine::RoutineId MovementCoroutine = 0;       // NOLINT(readability-identifier-naming)
};
