#include "src/game/combat/CombatEnemyController.h"

#include "src/game/combat/EnemyManager.h"
#include "src/game/combat/EnemyScript.h"

namespace {

// The animator layer of the melee moves, at full weight for the fight.
constexpr int kMeleeLayer = 1;

}  // namespace

void CombatEnemyController::Start() {
    FindParts();
}

void CombatEnemyController::FindParts() {
    Engine::SceneObject& self = GetSceneObject();
    if (!animator) animator = self.GetComponentInChildren<Engine::Animator>(true);
    if (!enemyScript) enemyScript = self.GetComponent<EnemyScript>();
    if (!enemayManager) enemayManager = self.GetComponentInParent<EnemyManager>();
}

void CombatEnemyController::StartFight() {
    // The trigger may call before this component's first frame.
    FindParts();
    if (animator && animator->LayerCount() > kMeleeLayer) animator->SetLayerWeight(kMeleeLayer, 1);
    if (enemyScript) enemyScript->SetEnabled(true);
    if (enemayManager) enemayManager->SetEnabled(true);
    if (EnemyDetection) EnemyDetection->SetActive(true);
}
