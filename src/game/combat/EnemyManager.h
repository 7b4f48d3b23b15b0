#pragma once
// The attack director of one group of melee combatants (EnemyScript), on the scene object the
// group stands under. It sends one combatant at a time at the hero: after a random pause the
// chosen one winds up, runs in and strikes, then is told to back off, and the next one is
// drawn, never the same one twice in a row while another is available.
//
// Authored disabled: the fight trigger's enemy controller switches it on when the fight opens.
// Main thread only; every wait runs on game time, so the director slows with the time scale.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnemyScript;

// One combatant of the group and whether the director may choose it.
struct EnemyStruct {
    Engine::Ref<EnemyScript> enemyScript;
    bool enemyAvailability = true;
};

class EnemyManager : public Engine::Component {
  public:
    // The combatants among the director's children, gathered when it starts.
    std::vector<Engine::Ref<EnemyScript>> enemies;
    // One entry per combatant, same order, all available at start.
    std::vector<EnemyStruct> allEnemies;
    // The last value AliveEnemyCount() worked out.
    int32_t aliveEnemyCount = 0;

    void Start() override;

    // Starts a fresh director loop with nobody left out, in place of a running one.
    void StartAI();
    // A combatant drawn uniformly from the available entries (the one left out excepted), or
    // null when none is available.
    EnemyScript* RandomEnemy();
    EnemyScript* RandomEnemyExcludingOne(const EnemyScript* exclude);
    int32_t AvailableEnemyCount() const;
    bool AnEnemyIsPreparingAttack() const;
    // Entries whose combatant component is active and enabled; kept in aliveEnemyCount.
    int32_t AliveEnemyCount();
    // Marks every entry of `enemy`; an enemy made unavailable stops being the hero detector's
    // current target.
    void SetEnemyAvailiability(const EnemyScript* enemy, bool state);

  private:
    // One round: a pause, an attacker other than the last one, its attack and retreat, then
    // the next round.
    Engine::Routine AI_Loop();  // NOLINT(readability-identifier-naming): the game's own name
    bool AttackerGone() const;
    float RandomRange(float from, float to);
    std::mt19937& Random();

    // Scratch list of candidate indexes for the random picks.
    std::vector<size_t> enemyIndexes;
    Engine::RoutineId AI_Loop_Coroutine = 0;  // NOLINT(readability-identifier-naming)
    // The round's attacker, and the last round's, which the next draw leaves out.
    Engine::Ref<EnemyScript> attacker_;
    Engine::Ref<EnemyScript> exclude_;
};
