#pragma once
// The trigger volume that opens a melee fight sequence. The first time the hero (an object
// tagged "Player") walks in, the fight's combatants wake one second later (their enemy
// controllers' StartFight) with the hero's body kept upright, and one second after that the
// hero's CombatScript comes on with the fight's attack button, and the zone switches itself
// off. Later entries do nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class combatFightEnable : public Engine::Component {  // NOLINT(readability-identifier-naming)
  public:
    // The combatants of this fight (objects carrying a CombatEnemyController).
    std::vector<Engine::Ref<Engine::SceneObject>> enemies;
    // The hero that walked in.
    Engine::Ref<Engine::SceneObject> Players;
    // Set at the first entry, so that the fight opens once.
    bool onetimecall = false;

    void OnTriggerBegin(Engine::Collider& other) override;

  private:
    Engine::Routine OpenFight();
};
