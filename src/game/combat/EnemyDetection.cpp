#include "src/game/combat/EnemyDetection.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/game/combat/CombatScript.h"
#include "src/game/combat/EnemyScript.h"

namespace {

// The sweep: a sphere wide enough to catch a combatant beside the line, out to striking range.
constexpr float kSweepRadius = 3;
constexpr float kSweepDistance = 10;

}  // namespace

void EnemyDetection::Start() {
    combatScript = GetSceneObject().GetComponentInParent<CombatScript>();
}

void EnemyDetection::Update() {
    if (inputDirection.SqrMagnitude() == 0) return;
    const auto hit = GetRuntime().Service<Engine::PhysicsWorld>().SphereCast(
        GetTransform().Position(), kSweepRadius, inputDirection, kSweepDistance, layerMask);
    if (!hit) return;
    EnemyScript* enemy = hit->Object().GetComponent<EnemyScript>();
    if (enemy && enemy->health > 0) currentTarget = enemy;
}
