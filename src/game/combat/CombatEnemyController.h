#pragma once
// On each combatant of a fight zone: opens the fight for it when the zone's trigger asks
// (StartFight), raising its melee animation layer and switching on its EnemyScript, its
// group's director and the hero's enemy detector.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class EnemyManager;
class EnemyScript;

class CombatEnemyController : public Engine::Component {
  public:
    // Found when it starts.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<EnemyScript> enemyScript;
    Engine::Ref<EnemyManager> enemayManager;  // NOLINT(readability-identifier-naming)
    // Authored: the scene object switched on when the fight starts (the hero's detector).
    Engine::Ref<Engine::SceneObject> EnemyDetection;  // NOLINT(readability-identifier-naming)

    void Start() override;
    void StartFight();

  private:
    void FindParts();
};
