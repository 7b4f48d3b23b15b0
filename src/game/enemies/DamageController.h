#pragma once
// Health and death of every enemy and destructible object: soldiers, robots, the boss, cars and
// other props. Each hit shows as a floating number over the object; the boss's hit also moves
// its health bar (10000 reads as full); a damaged prop starts smoking below 50 health. The
// first time health reaches 0 the object dies: a prop becomes a wreck with an explosion, a
// soldier a ragdoll, the boss plays its death and goes 5 s later; the kill is counted by the
// gameplay controller and the dead object leaves the hero's target lists.
//
//     if (auto* damage = hit.GetComponent<DamageController>()) damage->TakeDamage(50, &hero, true);
//
// IsHumanoid, IsGameobject and isBoss are independent; an object with none of them only loses
// health, shows numbers and reports its death. Every reference may be absent: what would act
// on one is skipped. Main thread only.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Picture.h"
#include "platform/damagenumbers/FloatingNumbers.h"

class DamageController : public Engine::Component {
  public:
    using ObjectRef = Engine::Ref<Engine::SceneObject>;
    using Template = std::shared_ptr<Engine::ObjectTemplate>;

    // The boss's bar shows Health against this.
    static constexpr float kBossFullHealth = 10000;
    // A damaged prop starts smoking below this health.
    static constexpr float kSmokeHealth = 50;

    // ---- authored ----
    // Current health; the authored value is the starting health.
    float Health = 100;
    // The floating-number display; the scene's one is found at start when none is authored.
    Engine::Ref<Platform::DamageNumbers::FloatingNumbers> textManager;
    // A soldier: a hit may play its hit reaction; death leaves HumanRagdoll.
    bool IsHumanoid = false;
    Template HumanRagdoll;
    // A vehicle or prop: smokes when damaged, dies into ObjectRagdoll (the wreck) with
    // ExplosionParticles.
    bool IsGameobject = false;
    Template ObjectRagdoll;
    Template FireSmoke;
    Template ExplosionParticles;
    // The boss: shows HealthBarPanel at start, moves the fill of FillerBG with each hit, and is
    // removed 5 s after its death.
    bool isBoss = false;
    ObjectRef HealthBarPanel;
    Engine::Ref<Engine::Picture> FillerBG;

    // ---- run-time state ----
    // Set once, when health first reaches 0 or below.
    bool IsDead = false;
    // The object the most recent damage is attributed to.
    ObjectRef comingFrom;
    // The smoke has been spawned (smokeInstainated, while it exists).
    bool FireSmokeCondition = false;
    ObjectRef smokeInstainated;

    // ---- stand-ins for components the game does not have yet ----
    // Each is connected by the component it stands for and replaced by a direct call once that
    // component exists. Unconnected, the step is skipped.
    //
    // The soldier brain (soldersAIController) on this object: asks for its HitReaction
    // animation; and, at death, puts its AiStates to Dead and clears its target.
    std::function<void()> SoldierHitReaction;
    std::function<void()> SoldierDied;
    // The boss component (BossController) on this object: sets its isDead, which plays its
    // death.
    std::function<void()> BossDied;
    // Class-wide: when `source` carries the hero's AutoTargetingBehaviour, removes `dead` from
    // its targetsToDestory.
    static std::function<void(Engine::SceneObject& source, Engine::SceneObject& dead)>
        RemoveFromAutoTargets;
    // Class-wide: when `source` carries the magnet hero's MagneticFieldRadius, removes `dead`
    // from its InRangeRigidbodies.
    static std::function<void(Engine::SceneObject& source, Engine::SceneObject& dead)>
        RemoveFromMagneticField;

    // Finds the display when none is authored, and shows the boss's bar.
    void Start() override;

    // Subtracts `value`, attributed to `Obj` (may be null); `shouldExecute` asks a soldier to
    // play its hit reaction. Damage after death still lowers health and shows its number, but
    // the object dies only once.
    void TakeDamage(float value, Engine::SceneObject* Obj, bool shouldExecute);

  private:
    void ShowNumber(float value);
    void StartSmoking();
    void Die();
    void DieAsObject();
    void DieAsSoldier();
    // A copy of `made` at `position` and `rotation`; null when there is no template.
    Engine::SceneObject* Spawn(const Template& made, const Engine::Vector3& position,
                               const Engine::Quaternion& rotation);
    void RemoveFromTargets(
        const std::function<void(Engine::SceneObject&, Engine::SceneObject&)>& removal);
    // Through the camera rig's shake when a rig places the camera, else the main camera's
    // position.
    static void ShakeMainCamera(Engine::Runtime& runtime);
};
