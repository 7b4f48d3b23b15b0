#pragma once
// The hero's enemy finder, on the hero's "enemy_detector" child: every frame it sweeps a sphere
// along its search direction and keeps the first living combatant it meets as the current
// target, which the hero's CombatScript attacks when the player steers towards it.
//
// Nothing writes the search direction yet, so it keeps its authored value; at zero length the
// detector never sweeps and the hero's attacks go to combatants drawn at random.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

class CombatScript;
class EnemyScript;

class EnemyDetection : public Engine::Component {
  public:
    // The combat component among the detector's parents, found when it starts.
    Engine::Ref<CombatScript> combatScript;
    // The physics layers the combatants' colliders are on.
    Engine::LayerMask layerMask = 0;
    // The direction along which combatants are searched.
    Engine::Vector3 inputDirection;
    Engine::Ref<EnemyScript> currentTarget;

    void Start() override;
    void Update() override;

    EnemyScript* CurrentTarget() const { return currentTarget.Get(); }
    void SetCurrentTarget(EnemyScript* target) { currentTarget = target; }
    float InputMagnitude() const { return inputDirection.Magnitude(); }
};
