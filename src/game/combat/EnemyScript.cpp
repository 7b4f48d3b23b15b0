#include "src/game/combat/EnemyScript.h"

#include <random>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "platform/tween/Tween.h"
#include "src/game/combat/CombatScript.h"
#include "src/game/combat/EnemyDetection.h"
#include "src/game/combat/EnemyManager.h"
#include "src/game/gameplay/GameController.h"

namespace {

using Engine::Vector3;

// Move orders compare the way the engine compares vectors: equal when their difference is
// shorter than the float noise of a normalisation.
constexpr float kSameVectorSquared = 9.9999994e-11f;
// Closer than this to the hero, a moving combatant stops and strikes.
constexpr float kStrikeDistance = 2;
// A retreat ends once the combatant is this far from the hero.
constexpr float kRetreatDistance = 4;
constexpr float kChargeSpeed = 5;
constexpr float kRetreatSpeed = 2;
// Strafing runs at two thirds of a unit per second.
constexpr float kStrafeSlowdown = 1.5f;
constexpr float kDampTime = 0.2f;
constexpr float kWindUpTime = 0.2f;
constexpr float kStunTime = 0.5f;
constexpr float kRetreatPause = 2;
constexpr float kCirclePause = 1;

bool Same(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude() < kSameVectorSquared;
}

bool Sideways(const Vector3& direction) {
    return Same(direction, Vector3::Right()) || Same(direction, Vector3::Left());
}

}  // namespace

void EnemyScript::Start() {
    Engine::SceneObject& self = GetSceneObject();
    enemyManager = self.GetComponentInParent<EnemyManager>();
    if (!animator) animator = self.GetComponentInChildren<Engine::Animator>(true);
    if (!characterController) characterController = self.GetComponent<Engine::CharacterMover>();
    if (Engine::Animator* anim = animator.Get())
        anim->BindEvent("HitEvent", this, [this] { HitEvent(); });
    // The hero in play: heroes that are not chosen are inactive, with their combat beside them.
    playerCombat = GetRuntime().FindObjectOfType<CombatScript>();
    if (CombatScript* hero = playerCombat.Get()) {
        enemyDetection = hero->GetSceneObject().GetComponentInChildren<EnemyDetection>(true);
        hero->OnHit.Add(*this, [this](EnemyScript* target) { OnPlayerHit(target); });
        hero->OnCounterAttack.Add(*this, [this](EnemyScript* target) { OnPlayerCounter(target); });
        hero->OnTrajectory.Add(*this, [this](EnemyScript* target) { OnPlayerTrajectory(target); });
    } else {
        std::string line = "EnemyScript: no CombatScript in the scene for ";
        line += Name();
        line += " to fight";
        Engine::Log::Warning(line);
    }
    StartCircling();
}

void EnemyScript::Update() {
    if (!playerCombat) return;
    FaceHero();
    MoveEnemy(moveDirection);
}

void EnemyScript::FaceHero() {
    Vector3 hero = HeroPosition();
    Engine::Transform& transform = GetTransform();
    hero.y = transform.Position().y;
    if ((hero - transform.Position()).SqrMagnitude() > kSameVectorSquared) transform.LookAt(hero);
}

void EnemyScript::MoveEnemy(const Vector3& direction) {
    const bool forward = Same(direction, Vector3::Forward());
    const bool back = Same(direction, Vector3::Back());
    const bool sideways = Sideways(direction);
    moveSpeed = forward ? kChargeSpeed : back ? kRetreatSpeed : 1;
    DriveAnimator(direction);
    if (!isMoving) return;

    const Vector3 approach = (HeroPosition() - GetTransform().Position()).Normalized();
    // A quarter turn about the vertical axis: the combatant's right while it faces the hero.
    const Vector3 side{approach.z, approach.y, -approach.x};
    Vector3 move;
    if (sideways) move = side * direction.Normalized().x;
    if (forward) move = approach;
    if (back) move = -GetTransform().Forward();
    if (sideways) moveSpeed /= kStrafeSlowdown;
    const Vector3 step = move * moveSpeed * GetRuntime().GetTime().deltaTime;
    if (Engine::CharacterMover* mover = characterController.Get()) {
        mover->Move(step);
    } else {
        GetTransform().SetPosition(GetTransform().Position() + step);
    }

    if (DistanceToHero() < kStrikeDistance) {
        StopMoving();
        if (HeroIsBusy()) {
            PrepareAttack(false);
        } else {
            Attack();
        }
    }
}

void EnemyScript::DriveAnimator(const Vector3& direction) {
    Engine::Animator* anim = animator.Get();
    if (!anim) return;
    const float dt = GetRuntime().GetTime().deltaTime;
    Engine::CharacterMover* mover = characterController.Get();
    const float moving = mover ? mover->Velocity().Normalized().Magnitude() : 0;
    anim->SetFloat("InputMagnitude", moving * direction.z / (kChargeSpeed / moveSpeed), kDampTime,
                   dt);
    anim->SetBool("Strafe", Sideways(direction));
    anim->SetFloat("StrafeDirection", direction.Normalized().x, kDampTime, dt);
}

void EnemyScript::StartCircling() {
    MovementCoroutine = StartRoutine(EnemyMovement());
}

Engine::Routine EnemyScript::EnemyMovement() {
    co_await Engine::WaitUntil([this] { return isWaiting; });
    std::mt19937& random = GetRuntime().Service<Engine::RandomSource>().Generator("melee combat");
    std::bernoulli_distribution coin(0.5);
    if (coin(random)) {
        isMoving = true;
        moveDirection = coin(random) ? Vector3::Right() : Vector3::Left();
    } else {
        StopMoving();
    }
    co_await Engine::WaitSeconds(kCirclePause);
    StartCircling();
}

void EnemyScript::StopMoving() {
    isMoving = false;
    moveDirection = Vector3::Zero();
    Engine::CharacterMover* mover = characterController.Get();
    if (mover && mover->Enabled()) mover->Move(Vector3::Zero());
}

void EnemyScript::PrepareAttack(bool active) {
    isPreparingAttack = active;
    Engine::ParticleEffect* particle = counterParticle.Get();
    if (active) {
        if (particle) particle->Play();
        return;
    }
    StopMoving();
    if (particle) {
        particle->Clear();
        particle->Stop();
    }
}

void EnemyScript::SetAttack() {
    isWaiting = false;
    PrepareAttackCoroutine = StartRoutine(PrepareAttackRoutine());
}

Engine::Routine EnemyScript::PrepareAttackRoutine() {
    PrepareAttack(true);
    co_await Engine::WaitSeconds(kWindUpTime);
    isMoving = true;
    moveDirection = Vector3::Forward();
}

void EnemyScript::Attack() {
    Engine::Transform& transform = GetTransform();
    Platform::Tween::Move(GetSceneObject(), transform.Position() + transform.Forward(), 0.5f);
    if (animator) animator->SetTrigger("AirPunch");
}

void EnemyScript::HitEvent() {
    if (!HeroIsBusy()) {
        if (CombatScript* hero = playerCombat.Get()) hero->DamageEvent();
    }
    PrepareAttack(false);
}

void EnemyScript::SetRetreat() {
    StopEnemyCoroutines();
    RetreatCoroutine = StartRoutine(RetreatRoutine());
}

Engine::Routine EnemyScript::RetreatRoutine() {
    co_await Engine::WaitSeconds(kRetreatPause);
    OnRetreat.Invoke(this);
    isRetreating = true;
    isMoving = true;
    moveDirection = Vector3::Back();
    co_await Engine::WaitUntil([this] { return DistanceToHero() > kRetreatDistance; });
    isRetreating = false;
    StopMoving();
    isWaiting = true;
    StartCircling();
}

void EnemyScript::StopRoutineIfAny(Engine::RoutineId& id) {
    if (id) StopRoutine(id);
    id = 0;
}

void EnemyScript::StopEnemyCoroutines() {
    PrepareAttack(false);
    // A retreat still in its pause keeps running. One cut short while backing off also drops
    // the retreating mark: only the retreat's own end clears it, and the director waits for it
    // to fall before it sends this combatant again, so a mark left set would hold the director
    // on this combatant for the rest of the fight.
    if (isRetreating) {
        StopRoutineIfAny(RetreatCoroutine);
        isRetreating = false;
    }
    StopRoutineIfAny(PrepareAttackCoroutine);
    StopRoutineIfAny(DamageCoroutine);
    StopRoutineIfAny(MovementCoroutine);
}

void EnemyScript::OnPlayerTrajectory(EnemyScript* target) {
    if (target != this) return;
    StopEnemyCoroutines();
    isLockedTarget = true;
    PrepareAttack(false);
    StopMoving();
}

void EnemyScript::OnPlayerCounter(EnemyScript* target) {
    if (target == this) PrepareAttack(false);
}

Engine::Routine EnemyScript::HitRoutine() {
    isStunned = true;
    co_await Engine::WaitSeconds(kStunTime);
    isStunned = false;
}

void EnemyScript::OnPlayerHit(EnemyScript* target) {
    // A blow can still land on a combatant that is already down (a second impact frame of the
    // same clip); it must not die, and be counted, twice.
    if (target != this || health <= 0) return;
    StopEnemyCoroutines();
    DamageCoroutine = StartRoutine(HitRoutine());
    if (enemyDetection) enemyDetection->SetCurrentTarget(nullptr);
    isLockedTarget = false;
    OnDamage.Invoke(this);
    health -= 1;
    if (health <= 0) {
        Death();
        return;
    }
    if (animator) animator->SetTrigger("Hit");
    Engine::Transform& transform = GetTransform();
    const Vector3 knockedTo = transform.Position() - transform.Forward() * 0.5f;
    Platform::Tween::Move(GetSceneObject(), knockedTo, 0.3f).SetDelay(0.1f);
    StopMoving();
}

void EnemyScript::Death() {
    StopEnemyCoroutines();
    // Its stun ends with it, so that a director waiting on it moves on.
    isStunned = false;
    SetEnabled(false);
    if (characterController) characterController->SetEnabled(false);
    if (animator) animator->SetTrigger("Death");
    if (enemyManager) enemyManager->SetEnemyAvailiability(this, false);
    if (GameController* game = GameController::Instance()) game->CheckEnemiesCounter();
}

Vector3 EnemyScript::HeroPosition() const {
    if (CombatScript* hero = playerCombat.Get()) return hero->GetTransform().Position();
    return GetTransform().Position();
}

float EnemyScript::DistanceToHero() const {
    return Vector3::Distance(GetTransform().Position(), HeroPosition());
}

bool EnemyScript::HeroIsBusy() const {
    CombatScript* hero = playerCombat.Get();
    return hero && (hero->isCountering || hero->isAttackingEnemy);
}
