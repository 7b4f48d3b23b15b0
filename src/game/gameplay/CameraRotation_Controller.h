#pragma once
// An older look component: turns its own object (a camera holder) with the on-screen look pad
// ("Touchpad") by rotationPower degrees per unit of reading per frame, about its own vertical
// axis and then its own right axis, with no limit on the pitch. The play scenes steer their
// camera with RigCameraLook instead; this one is offered to scenes that hold a plain camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// NOLINTNEXTLINE(readability-identifier-naming): the game's own name
class CameraRotation_Controller : public Engine::Component {
  public:
    // ---- authored ----
    // The hero's object; without it the pad turns nothing.
    Engine::Ref<Engine::SceneObject> player;
    // Degrees per unit of pad reading per frame.
    float rotationPower = 3;

    // ---- run-time state ----
    // The last pad reading.
    float touchInputX = 0;
    float touchInputY = 0;

    // Straightens the hero (zero angles).
    void Start() override;
    void Update() override;

    // Turns the hero (when there is one) and this object to yaw `y` degrees, level.
    void PlayerCameraRotation(float y);
};
