#include "src/game/enemies/DamageController.h"

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/tween/Tween.h"
#include "src/game/gameplay/GameController.h"
#include "src/game/gameplay/MyAudioManager.h"
#include "src/game/gameplay/RigShakeCamera.h"

std::function<void(Engine::SceneObject&, Engine::SceneObject&)>
    DamageController::RemoveFromAutoTargets;
std::function<void(Engine::SceneObject&, Engine::SceneObject&)>
    DamageController::RemoveFromMagneticField;

namespace {

// Numbers rise from above the object and a little towards the default camera side.
const Engine::Vector3 kNumberOffset{0, 2, 1};
constexpr float kBarSeconds = 0.5f;
// The boss's body stays for its death animation.
constexpr float kBossRemovalDelay = 5;
// The explosion's camera shake: seconds, strength, shakes per second, randomness in degrees.
constexpr float kShakeSeconds = 1;
constexpr float kShakeStrength = 0.5f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

}  // namespace

void DamageController::Start() {
    if (!textManager)
        textManager = GetRuntime().FindObjectOfType<Platform::DamageNumbers::FloatingNumbers>();
    if (isBoss && HealthBarPanel) HealthBarPanel->SetActive(true);
}

void DamageController::TakeDamage(float value, Engine::SceneObject* Obj, bool shouldExecute) {
    comingFrom = Obj;
    Health -= value;
    ShowNumber(value);
    if (isBoss && FillerBG) Platform::Tween::Fill(*FillerBG, Health / kBossFullHealth, kBarSeconds);
    if (IsGameobject && Health < kSmokeHealth && !FireSmokeCondition) StartSmoking();
    if (shouldExecute && IsHumanoid && SoldierHitReaction) SoldierHitReaction();
    if (Health <= 0 && !IsDead) {
        IsDead = true;
        Die();
    }
}

void DamageController::ShowNumber(float value) {
    if (!textManager) return;
    textManager->Show(value, GetTransform().Position() + kNumberOffset, "default");
}

void DamageController::StartSmoking() {
    FireSmokeCondition = true;
    smokeInstainated = Spawn(FireSmoke, GetTransform().Position(), Engine::Quaternion::Identity());
}

void DamageController::Die() {
    if (IsGameobject) DieAsObject();
    if (IsHumanoid) DieAsSoldier();
    RemoveFromTargets(RemoveFromMagneticField);
    if (GameController* game = GameController::Instance()) {
        game->CheckEnemiesCounter();
    } else {
        Engine::Log::Info("DamageController: no gameplay controller; the kill is not counted");
    }
    if (isBoss) {
        if (BossDied) BossDied();
        GetRuntime().Destroy(&GetSceneObject(), kBossRemovalDelay);
    }
}

void DamageController::DieAsObject() {
    RemoveFromTargets(RemoveFromAutoTargets);
    const Engine::Vector3 position = GetTransform().Position();
    Spawn(ExplosionParticles, position, Engine::Quaternion::Identity());
    Spawn(ObjectRagdoll, position, GetTransform().Rotation());
    ShakeMainCamera(GetRuntime());
    if (MyAudioManager* audio = MyAudioManager::Instance()) audio->PlaySFX("Explosion Car_03");
    if (smokeInstainated) GetRuntime().Destroy(smokeInstainated.Get());
    GetRuntime().Destroy(&GetSceneObject());
}

void DamageController::DieAsSoldier() {
    if (SoldierDied) SoldierDied();
    RemoveFromTargets(RemoveFromAutoTargets);
    Spawn(HumanRagdoll, GetTransform().Position(), GetTransform().Rotation());
    GetRuntime().Destroy(&GetSceneObject());
}

Engine::SceneObject* DamageController::Spawn(const Template& made, const Engine::Vector3& position,
                                             const Engine::Quaternion& rotation) {
    if (!made) return nullptr;
    Engine::SceneObject* copy = GetRuntime().Instantiate(*made);
    if (copy) copy->transform.SetPositionAndRotation(position, rotation);
    return copy;
}

// Only the source of the fatal damage is asked: an enemy that drained itself to death is
// its own source and stays in the hero's lists, where it reads as absent once destroyed.
void DamageController::RemoveFromTargets(
    const std::function<void(Engine::SceneObject&, Engine::SceneObject&)>& removal) {
    if (removal && comingFrom) removal(*comingFrom, GetSceneObject());
}

// A camera placed by the free-look rig is put back in place by the rig every frame, so a shake
// of its position would only pin it where it was for the second; the rig's own shake shakes it
// wherever the rig puts it.
void DamageController::ShakeMainCamera(Engine::Runtime& runtime) {
    RigShakeCamera* rigShake = RigShakeCamera::Instance();
    if (rigShake && rigShake->rig && rigShake->rig->IsActiveAndEnabled()) {
        rigShake->ShakeCamera(kShakeStrength, kShakeSeconds);
        return;
    }
    Engine::SceneObject* view = runtime.FindWithTag("MainCamera");
    if (!view) return;
    Platform::Tween::ShakePosition(*view, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                   kShakeRandomness, true);
}
