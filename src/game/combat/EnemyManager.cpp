/*
 * Gathers the combatants under this object and runs an endless chain of rounds, each sending one
 * of them to attack. AI_Loop draws an attacker, waits until it is free, orders the attack and the
 * retreat, then starts itself as a new routine. Availability decides who may be drawn, while being
 * active and enabled decides whether the chain goes on; the two are tracked apart. The random
 * picks also serve the hero's choice of target.
 */
#include "src/game/combat/EnemyManager.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "src/game/combat/EnemyDetection.h"
#include "src/game/combat/EnemyScript.h"

void EnemyManager::Start() {
    enemies.clear();
    allEnemies.clear();
    for (EnemyScript* enemy : GetSceneObject().GetComponentsInChildren<EnemyScript>(true)) {
        enemies.emplace_back(enemy);
        allEnemies.push_back({enemy, true});
    }
    // Comes after the lists are filled, because a round that counts nobody alive ends the chain.
    StartAI();
}

void EnemyManager::StartAI() {
    // Stops the current round first, so two chains never send attackers side by side.
    if (AI_Loop_Coroutine) StopRoutine(AI_Loop_Coroutine);
    exclude_ = nullptr;
    AI_Loop_Coroutine = StartRoutine(AI_Loop());
}

std::mt19937& EnemyManager::Random() {
    return GetRuntime().Service<Engine::RandomSource>().Generator("melee combat");
}

float EnemyManager::RandomRange(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(Random());
}

EnemyScript* EnemyManager::RandomEnemy() {
    return RandomEnemyExcludingOne(nullptr);
}

EnemyScript* EnemyManager::RandomEnemyExcludingOne(const EnemyScript* exclude) {
    enemyIndexes.clear();
    for (size_t i = 0; i < allEnemies.size(); ++i) {
        const EnemyStruct& entry = allEnemies[i];
        // With four entries, entry 1 unavailable and entry 2 left out, the list becomes {0, 3} and
        // each is equally likely.
        if (entry.enemyAvailability && entry.enemyScript && entry.enemyScript != exclude)
            enemyIndexes.push_back(i);
    }
    // Needed before the draw: with an empty list, size() - 1 would wrap round to a huge index.
    if (enemyIndexes.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, enemyIndexes.size() - 1);
    return allEnemies[enemyIndexes[pick(Random())]].enemyScript.Get();
}

int32_t EnemyManager::AvailableEnemyCount() const {
    int32_t count = 0;
    for (const EnemyStruct& entry : allEnemies)
        count += entry.enemyAvailability ? 1 : 0;
    return count;
}

bool EnemyManager::AnEnemyIsPreparingAttack() const {
    for (const EnemyStruct& entry : allEnemies) {
        if (entry.enemyScript && entry.enemyScript->IsPreparingAttack()) return true;
    }
    return false;
}

int32_t EnemyManager::AliveEnemyCount() {
    aliveEnemyCount = 0;
    for (const EnemyStruct& entry : allEnemies) {
        if (entry.enemyScript && entry.enemyScript->IsActiveAndEnabled()) ++aliveEnemyCount;
    }
    return aliveEnemyCount;
}

void EnemyManager::SetEnemyAvailiability(const EnemyScript* enemy, bool state) {
    for (EnemyStruct& entry : allEnemies) {
        if (entry.enemyScript == enemy) entry.enemyAvailability = state;
    }
    if (!enemy) return;
    EnemyDetection* detection = enemy->enemyDetection.Get();
    // The detector lets go of the combatant for either value of state.
    if (detection && detection->CurrentTarget() == enemy) detection->SetCurrentTarget(nullptr);
}

bool EnemyManager::AttackerGone() const {
    const EnemyScript* attacker = attacker_.Get();
    return !attacker || !attacker->IsAttackable();
}

// The routine keeps its combatants in members rather than in parameters and captures: the
// waits below capture nothing but the director.
Engine::Routine EnemyManager::AI_Loop() {
    if (AliveEnemyCount() == 0) co_return;
    co_await Engine::WaitSeconds(RandomRange(0.5f, 1.5f));
    attacker_ = RandomEnemyExcludingOne(exclude_.Get());
    // When the last attacker is the only one available, it is allowed to go again.
    if (!attacker_) attacker_ = RandomEnemy();
    if (!attacker_) co_return;
    // A combatant that dies meanwhile releases the director, which draws the next one.
    co_await Engine::WaitUntil([this] { return AttackerGone() || !attacker_->IsRetreating(); });
    // AttackerGone comes first in each condition because it also covers an empty reference; the
    // call after it would otherwise go through null.
    co_await Engine::WaitUntil([this] { return AttackerGone() || !attacker_->IsLockedTarget(); });
    co_await Engine::WaitUntil([this] { return AttackerGone() || !attacker_->IsStunned(); });
    if (!AttackerGone()) {
        attacker_->SetAttack();
        co_await Engine::WaitUntil(
            [this] { return AttackerGone() || !attacker_->IsPreparingAttack(); });
        // Asked again after the wait, since the attacker may have fallen while winding up.
        if (!AttackerGone()) attacker_->SetRetreat();
        co_await Engine::WaitSeconds(RandomRange(0, 0.5f));
    }
    if (AliveEnemyCount() == 0) co_return;
    exclude_ = attacker_;
    // Each round stores its successor's id, so StartAI can stop whichever round is current.
    AI_Loop_Coroutine = StartRoutine(AI_Loop());
}
