#pragma once
// Aiming: while the aim button is held the aim flag is up, the crosshair shows, and the
// behaviour overrides moving: the hero faces where the camera looks and steps at its slower
// aiming pace (still under gravity, through moving on foot, when it stands on the ground).
// Letting go, or switching the behaviour off, lowers the flag and hides the crosshair.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/movement/MovementBehaviour.h"

namespace Platform::Movement {

class AimBehaviour : public MovementBehaviour {
  public:
    std::string aimButton = "Aim";
    float aimSpeed = 2;
    Engine::Ref<Engine::SceneObject> crosshair;

    // The aim flag: the player aims this frame.
    bool aim = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Drive(float deltaTime) override;

  private:
    void SetAiming(bool aiming);
};

}  // namespace Platform::Movement
