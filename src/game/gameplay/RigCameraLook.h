#pragma once
// Turns the free-look camera rig on the same object with the on-screen look pad ("Touchpad"),
// at the player's chosen sensitivity (the save record's sensitivitySpeed, set on the settings
// screen): each frame the pad's horizontal reading × XLookSpeed × sensitivity × frame time
// turns the rig about the hero (degrees), and the vertical reading × YLookSpeed × sensitivity
// × frame time moves it between its bottom and top orbits.
//
// In the tutorial the first swipe to the right completes the tutorial step that teaches the
// look pad (once).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/camerarig/FreeLookRig.h"

class RigCameraLook : public Engine::Component {
  public:
    // ---- authored ----
    // Degrees of turn per unit of horizontal pad reading per second.
    float XLookSpeed = 0;
    // Orbit travel (0 bottom to 1 top) per unit of vertical pad reading per second.
    float YLookSpeed = 0;

    // ---- run-time state ----
    // The rig on the same object, looked up when the component wakes.
    Engine::Ref<Platform::CameraRig::FreeLookRig> rig;
    // Tutorial latch: the look step has been completed.
    bool onetimeCall = false;

    void Wake() override;
    void Update() override;

  private:
    void CompleteTutorialStep();
};
