#pragma once
// A simple melee non-player character: while engaged and alive it turns to its target, runs at
// it from mid range, fights it up close and idles when the target is far. Its punch lands
// through an authored animation event (CallingOnAnimations).
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/game/enemies/AnimStates.h"
#include "src/game/enemies/DamageController.h"

class AICharacterController : public Engine::Component {
  public:
    // Squared distances: fight at or within the first, run up to the second, idle beyond it.
    static constexpr float kFightDistanceSquared = 2;
    static constexpr float kChaseDistanceSquared = 10;

    // ---- authored ----
    Engine::Ref<Engine::SceneObject> target;
    // Engaged in a fight.
    bool isIntract = false;
    float rotationSpeed = 5;
    // Metres per second it runs at the target.
    float forwardSpeed = 5;

    // ---- run-time state ----
    AnimStates currentAnimState = AnimStates::Idle;
    // Found at start, on this object or below it.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<DamageController> damageController;

    // ---- stand-in for a component the game does not have yet ----
    // The sword hero's SwordBehaviour.TakeDamage() on `target` (the hero flinches); connected
    // by that component, replaced by a direct call once it exists. Unconnected, the punch does
    // nothing.
    static std::function<void(Engine::SceneObject& target)> TargetFlinch;

    void Start() override;
    void Update() override;
    // The punch lands; bound to the fight clip's event.
    void CallingOnAnimations();

  private:
    // Fires the state's trigger when it differs from the current one.
    void RequestState(AnimStates state);
};
