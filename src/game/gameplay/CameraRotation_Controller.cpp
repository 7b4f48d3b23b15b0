/*
 * Adds the look pad's reading to this object's rotation each frame, while PlayerCameraRotation
 * replaces the rotation outright and so drops any pitch built up.
 */
#include "src/game/gameplay/CameraRotation_Controller.h"

#include "engine/core/Runtime.h"
#include "platform/touch/TouchControls.h"

void CameraRotation_Controller::Start() {
    if (player) player->transform.SetRotation(Engine::Quaternion::Identity());
}

void CameraRotation_Controller::Update() {
    // Without a hero the last readings stay as they were.
    if (!player) return;
    const auto& controls = GetRuntime().Service<Platform::Touch::TouchControls>();
    touchInputX = controls.GetAxis("Touchpad", Platform::Touch::ControlAxis::Horizontal);
    touchInputY = controls.GetAxis("Touchpad", Platform::Touch::ControlAxis::Vertical);
    Engine::Transform& own = GetSceneObject().transform;
    // A reading of 0.5 at power 3 turns 1.5 degrees in this frame, however long the frame took.
    own.Rotate({0, touchInputX * rotationPower, 0});
    own.Rotate({touchInputY * rotationPower, 0, 0});
}

void CameraRotation_Controller::PlayerCameraRotation(float y) {
    const Engine::Quaternion level = Engine::Quaternion::Euler(0, y, 0);
    if (player) player->transform.SetRotation(level);
    GetSceneObject().transform.SetRotation(level);
}
