/*
 * Turns attack presses into dashes, blows and counters against one locked combatant. A press
 * passes from Update through AttackCheck, which settles lockedTarget, to Attack, which picks the
 * animation, and AttackType, which starts the block time and the dash. The blow itself comes
 * later, when the animation event calls HitEvent, which reads lockedTarget again. So lockedTarget
 * ties the steps together, and changing it between press and impact changes who is hit. Movement
 * is switched off at the start of each action and given back by its routine after a wait.
 */
#include "src/game/combat/CombatScript.h"

#include <random>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "platform/touch/TouchControls.h"
#include "platform/tween/Tween.h"
#include "src/game/combat/EnemyDetection.h"
#include "src/game/combat/EnemyManager.h"
#include "src/game/combat/EnemyScript.h"
#include "src/game/gameplay/MyAudioManager.h"
#include "src/game/gameplay/RigShakeCamera.h"

namespace {

using Engine::Vector3;

// The on-screen attack button of a fight sequence.
constexpr std::string_view kAttackButton = "AerionFightSequence";
// Presses are accepted at most this often; those in between are dropped.
constexpr float kPressInterval = 0.5f;
// Combatants at least this far away are not dashed at: the press is a ground punch.
constexpr float kDashRange = 15;
constexpr float kDashTime = 0.65f;
constexpr float kTurnTime = 0.2f;
// The dash ends this far in front of the target.
constexpr float kStrikeGap = 0.95f;
constexpr float kGroundPunchBlock = 0.2f;
constexpr float kFinalBlowBlock = 1.5f;
// Movement comes back this long after an attack's block time ends.
constexpr float kRecovery = 0.2f;
constexpr float kFlinchTime = 0.5f;
constexpr float kFinalBlowTimeScale = 0.5f;
constexpr float kFinalBlowRealTime = 2;
// A winding-up combatant nearer than this is dodged, farther away attacked at once.
constexpr float kDodgeRange = 2;
constexpr float kDodgeTime = 0.2f;
// Winding-up combatants this far away or more are not countered by distance.
constexpr float kCounterRange = 100;
constexpr float kShakeIntensity = 0.5f;
constexpr float kShakeTime = 0.5f;

}  // namespace

void CombatScript::Start() {
    enemyManager = GetRuntime().FindObjectOfType<EnemyManager>(true);
    if (!animator) animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    if (Engine::Animator* anim = animator.Get())
        anim->BindEvent("HitEvent", this, [this] { HitEvent(); });
    enemyDetection = GetSceneObject().GetComponentInChildren<EnemyDetection>(true);
    Register();
    movementInput = Controller();
}

void CombatScript::Update() {
    timeleft -= GetRuntime().GetTime().deltaTime;
    if (timeleft > 0 || !PressedAttack()) return;
    // Starts again even when the press leads to no attack, so a failed press also uses up the
    // interval.
    timeleft = kPressInterval;
    if (OnAttack()) SetMovement(false);
}

bool CombatScript::PressedAttack() const {
    Engine::Runtime& runtime = GetRuntime();
    return runtime.Service<Engine::Input>().GetKeyDown(Engine::Key::V) ||
           runtime.Service<Platform::Touch::TouchControls>().GetAction(
               kAttackButton, Platform::Touch::ActionEvent::Down);
}

bool CombatScript::OnAttack() {
    if (!enemyManager) {
        // A director found here serves the next press; this one is given up.
        enemyManager = GetRuntime().FindObjectOfType<EnemyManager>(true);
        return false;
    }
    return AttackCheck();
}

bool CombatScript::AttackCheck() {
    // A press during the block time starts nothing new, yet reports true so that Update leaves
    // movement off.
    if (isAttackingEnemy) return true;
    EnemyManager& manager = *enemyManager;
    EnemyDetection* detection = enemyDetection.Get();
    if (!detection || !detection->CurrentTarget()) {
        // With nobody alive the hero still punches the ground on the spot.
        if (manager.AliveEnemyCount() == 0) {
            Attack(nullptr, 0);
            return true;
        }
        lockedTarget = manager.RandomEnemy();
    }
    // Steering replaces the lock with the detector's target, which may be null; the next line then
    // draws at random. Without steering, a lock from an earlier press stays while the detector has
    // a target.
    if (detection && detection->InputMagnitude() > 0.2f) lockedTarget = detection->CurrentTarget();
    if (!lockedTarget) lockedTarget = manager.RandomEnemy();
    EnemyScript* target = lockedTarget.Get();
    if (!target) return false;
    Attack(target, TargetDistance(*target));
    return true;
}

void CombatScript::Attack(EnemyScript* target, float distance) {
    attacks = {"AirKick", "AirKick2", "AirPunch", "AirKick3"};
    if (target && distance < kDashRange) {
        // Steps before it picks, so from the initial 0 the first dash plays index 1, "AirKick2",
        // and after index 3 the count wraps to 0, "AirKick".
        animationCount = (animationCount + 1) % static_cast<int32_t>(attacks.size());
        std::string trigger = attacks[static_cast<size_t>(animationCount)];
        // The final blow draws its move at random, but the combo count has still moved on.
        if (isLastHit()) {
            std::mt19937& random =
                GetRuntime().Service<Engine::RandomSource>().Generator("melee combat");
            trigger = attacks[std::uniform_int_distribution<size_t>(0, attacks.size() - 1)(random)];
        }
        AttackType(trigger, attackCooldown, target, kDashTime);
        return;
    }
    // Clearing the lock keeps the punch's impact frame from hurting a combatant out of reach, and
    // makes isLastHit false for AttackType.
    if (target) lockedTarget = nullptr;
    AttackType("GroundPunch", kGroundPunchBlock, nullptr, 0);
}

void CombatScript::AttackType(std::string_view attackTrigger, float cooldown, EnemyScript* target,
                              float movementDuration) {
    SetTrigger(attackTrigger);
    const bool lastHit = isLastHit();
    // Replaces a routine still in its recovery wait; left running, it would give movement back in
    // the middle of the new attack.
    Restart(attack_, AttackCoroutine(lastHit ? kFinalBlowBlock : cooldown));
    if (lastHit) StartRoutine(FinalBlowCoroutine());
    if (target) {
        // Stopped before the dash is aimed: the end point is worked out once, from where the
        // target stands now, and does not follow it.
        target->StopMoving();
        MoveTorwardsTarget(*target, movementDuration);
    }
}

void CombatScript::MoveTorwardsTarget(EnemyScript& target, float duration) {
    OnTrajectory.Invoke(&target);
    Engine::SceneObject& hero = GetSceneObject();
    Platform::Tween::LookAt(hero, target.GetTransform().Position(), kTurnTime);
    Platform::Tween::Move(hero, TargetOffset(target), duration);
}

// Steps from the target back towards the hero: with the hero 10 units away the dash covers 9.05 of
// them.
Vector3 CombatScript::TargetOffset(const EnemyScript& target) const {
    return Vector3::MoveTowards(target.GetTransform().Position(), GetTransform().Position(),
                                kStrikeGap);
}

float CombatScript::TargetDistance(const EnemyScript& target) const {
    return Vector3::Distance(GetTransform().Position(), target.GetTransform().Position());
}

bool CombatScript::isLastHit() {
    EnemyScript* target = lockedTarget.Get();
    // One alive and health 1 gives true; health 2 gives false, as does an empty lock or no
    // director.
    return target && enemyManager && enemyManager->AliveEnemyCount() == 1 && target->health < 2;
}

void CombatScript::HitEvent() {
    EnemyScript* target = lockedTarget.Get();
    // After a ground punch at a distant combatant the lock is empty, so no hit is raised and no
    // effect plays.
    if (!target || !enemyManager || enemyManager->AliveEnemyCount() == 0) return;
    OnHit.Invoke(target);
    if (punchParticle && punchPosition)
        punchParticle->PlayParticleAtPosition(punchPosition->transform.Position());
    if (RigShakeCamera* shake = RigShakeCamera::Instance())
        shake->ShakeCamera(kShakeIntensity, kShakeTime);
    if (MyAudioManager* audio = MyAudioManager::Instance()) audio->PlaySFX("RobotPunch");
}

void CombatScript::DamageEvent() {
    if (animator) {
        SetTrigger("Hit");
    } else {
        animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    }
    // A second strike during the flinch starts the half second afresh.
    Restart(flinch_, HitCoroutine());
}

void CombatScript::CounterCheck() {
    if (isCountering || isAttackingEnemy || !enemyManager) return;
    // Checked before the lock is touched, so a counter with nobody winding up leaves the current
    // target alone.
    if (!enemyManager->AnEnemyIsPreparingAttack()) return;
    lockedTarget = ClosestCounterEnemy();
    EnemyScript* target = lockedTarget.Get();
    if (!target) return;
    OnCounterAttack.Invoke(target);
    const float distance = TargetDistance(*target);
    if (distance > kDodgeRange) {
        Attack(target, distance);
        return;
    }
    SetTrigger("Dodge");
    Engine::SceneObject& hero = GetSceneObject();
    Platform::Tween::LookAt(hero, target->GetTransform().Position(), kDodgeTime);
    // The hero slides by the target's forward vector, the way the target faces, before striking
    // back.
    Platform::Tween::Move(hero, GetTransform().Position() + target->GetTransform().Forward(),
                          kDodgeTime);
    Restart(counter_, CounterCoroutine(kDodgeTime));
}

// Picks the nearest combatant that is winding up. If all of those are 100 units away or more, the
// first entry is returned instead, whatever it is doing; an empty list gives null.
EnemyScript* CombatScript::ClosestCounterEnemy() const {
    const auto& entries = enemyManager->allEnemies;
    EnemyScript* closest = nullptr;
    float nearest = kCounterRange;
    for (const EnemyStruct& entry : entries) {
        EnemyScript* enemy = entry.enemyScript.Get();
        if (!enemy || !enemy->IsPreparingAttack()) continue;
        const float distance = TargetDistance(*enemy);
        if (distance < nearest) {
            nearest = distance;
            closest = enemy;
        }
    }
    if (closest || entries.empty()) return closest;
    return entries.front().enemyScript.Get();
}

void CombatScript::SetMovement(bool enabled) {
    if (movementInput) movementInput->SetEnabled(enabled);
}

void CombatScript::SetTrigger(std::string_view trigger) {
    if (animator) animator->SetTrigger(trigger);
}

// Stops the wait held in the id before starting the new one, so that one routine at most runs for
// each id.
void CombatScript::Restart(Engine::RoutineId& id, Engine::Routine routine) {
    if (id) StopRoutine(id);
    id = StartRoutine(std::move(routine));
}

Engine::Routine CombatScript::AttackCoroutine(float blockTime) {
    isAttackingEnemy = true;
    SetMovement(false);
    co_await Engine::WaitSeconds(blockTime);
    // The block ends before movement returns, so a press in the 0.2 s between can chain the next
    // attack without the hero being steered.
    isAttackingEnemy = false;
    co_await Engine::WaitSeconds(kRecovery);
    SetMovement(true);
}

Engine::Routine CombatScript::CounterCoroutine(float duration) {
    isCountering = true;
    SetMovement(false);
    co_await Engine::WaitSeconds(duration);
    // The distance is measured again because the dodge has moved the hero, and the target may have
    // moved as well.
    if (EnemyScript* target = lockedTarget.Get()) Attack(target, TargetDistance(*target));
    isCountering = false;
}

Engine::Routine CombatScript::HitCoroutine() {
    SetMovement(false);
    co_await Engine::WaitSeconds(kFlinchTime);
    SetMovement(true);
}

Engine::Routine CombatScript::FinalBlowCoroutine() {
    Engine::Time& time = GetRuntime().GetTime();
    time.timeScale = kFinalBlowTimeScale;
    if (lastHitCamera) lastHitCamera->SetActive(true);
    if (lastHitFocusObject && lockedTarget)
        lastHitFocusObject->transform.SetPosition(lockedTarget->GetTransform().Position());
    // Waits in real time because the time scale is halved: two game seconds would last four. These
    // two real seconds cover one game second, so the blow's 1.5 s block ends about half a second
    // after full speed returns.
    co_await Engine::WaitRealSeconds(kFinalBlowRealTime);
    if (lastHitCamera) lastHitCamera->SetActive(false);
    time.timeScale = 1;
}
