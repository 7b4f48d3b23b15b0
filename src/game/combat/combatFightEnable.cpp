/*
 * Turns the hero's first entry into one timed routine: the entry handler only checks the tag, sets
 * the flag and stores the hero, and the routine does the rest in order.
 */
#include "src/game/combat/combatFightEnable.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "src/game/combat/CombatEnemyController.h"
#include "src/game/combat/CombatScript.h"
#include "src/game/gameplay/GameController.h"

namespace {

// Each step of the opening waits this long after the one before.
constexpr float kStepDelay = 1;

}  // namespace

void combatFightEnable::OnTriggerBegin(Engine::Collider& other) {
    Engine::SceneObject& entering = other.GetSceneObject();
    if (onetimecall || !entering.CompareTag("Player")) return;
    // Set before the routine starts, so another entry during its two one-second waits cannot start
    // a second one.
    onetimecall = true;
    Players = &entering;
    StartRoutine(OpenFight());
}

Engine::Routine combatFightEnable::OpenFight() {
    co_await Engine::WaitSeconds(kStepDelay);
    if (Engine::SceneObject* hero = Players.Get()) {
        if (auto* body = hero->GetComponent<Engine::PhysicsBody>())
            body->SetConstraints(Engine::BodyConstraints::FreezeRotation);
    }
    for (const auto& enemy : enemies) {
        if (!enemy) continue;
        if (auto* controller = enemy->GetComponent<CombatEnemyController>())
            controller->StartFight();
    }
    Engine::Log::Info("CombatFightSequenceEnables");
    co_await Engine::WaitSeconds(kStepDelay);
    // The reference is read again after the wait: if the hero is gone by now, only this step is
    // skipped and those below still run.
    if (Engine::SceneObject* hero = Players.Get()) {
        if (auto* combat = hero->GetComponent<CombatScript>()) combat->SetEnabled(true);
    }
    if (GameController* game = GameController::Instance()) {
        if (game->FightSequence) game->FightSequence->SetActive(true);
    }
    GetSceneObject().SetActive(false);
}
