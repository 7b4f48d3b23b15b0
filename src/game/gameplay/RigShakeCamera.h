#pragma once
// Camera shake, a smoothly changing field of view and short follow pauses for the free-look
// camera rig on the same object. Gameplay reaches it through its shared instance:
//
//     if (RigShakeCamera* shake = RigShakeCamera::Instance()) shake->ShakeCamera(0.5f, 0.5f);
//
// A shake sets the noise amplitude gain of the rig's three sub-rigs for a while and then puts
// them back to 0; a new shake replaces a running one. The field of view moves towards its
// target every frame by the fraction of a second the frame took, so it eases in over about a
// second. Everything runs on game time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/camerarig/FreeLookRig.h"

class RigShakeCamera : public Engine::Component {
  public:
    // The shake of the running scene; absent before one wakes and once its scene is gone.
    static Engine::Ref<RigShakeCamera> instance;
    static RigShakeCamera* Instance() { return instance.Get(); }

    // ---- authored ----
    // The field of view the rig returns to.
    float defaultFOV = 60;
    // What the rig follows again after a follow pause. Unauthored, the rig follows again
    // whatever it followed when the pause began (the hero the gameplay controller set up).
    Engine::Ref<Engine::SceneObject> player;

    // ---- run-time state ----
    // The rig on the same object, looked up when the component wakes.
    Engine::Ref<Platform::CameraRig::FreeLookRig> rig;
    // Seconds of shaking left.
    float shakeTimer = 0;
    float targetFOV = 60;

    void Wake() override;
    void Update() override;

    // Shakes the camera with amplitude `intensity` for `time` seconds, from now.
    void ShakeCamera(float intensity, float time);
    void SetFOV(float customFOV);
    void ResetFOV();
    // The rig stops following, and follows `player` again `ReassignValue` seconds later.
    void StopCameraFollow(float ReassignValue);

  private:
    void SetNoiseGains(float gain);

    // A shake is on: its gains go back to 0 once the timer runs out, also a shake given no time
    // at all, which ends at the next frame instead of shaking on for good.
    bool shaking_ = false;
    // What the last follow pause cleared, for the rig to follow again when `player` is absent.
    Engine::Ref<Engine::SceneObject> pausedFollow_;
};
