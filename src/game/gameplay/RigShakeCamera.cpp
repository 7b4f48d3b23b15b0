/*
 * Shake requests and field-of-view targets are stored by the public methods and worked off in
 * Update; a follow pause instead restores its target through a delayed call.
 */
#include "src/game/gameplay/RigShakeCamera.h"

#include <algorithm>

#include "engine/core/Runtime.h"

Engine::Ref<RigShakeCamera> RigShakeCamera::instance;

namespace {

using Platform::CameraRig::RigLevel;

constexpr RigLevel kSubRigs[] = {RigLevel::Top, RigLevel::Middle, RigLevel::Bottom};

}  // namespace

void RigShakeCamera::Wake() {
    instance = this;
    rig = GetComponent<Platform::CameraRig::FreeLookRig>();
    targetFOV = defaultFOV;
}

void RigShakeCamera::Update() {
    const float frame = GetRuntime().GetTime().deltaTime;
    // Without this gate, an expired timer would zero the gains again every frame.
    if (shaking_) {
        shakeTimer -= frame;
        if (shakeTimer <= 0) {
            SetNoiseGains(0);
            shaking_ = false;
        }
    }
    if (rig) {
        // At 60 with a target of 40, a 0.02 s frame gives 59.6. The clamp keeps a frame longer
        // than a second from overshooting.
        const float t = std::clamp(frame, 0.0f, 1.0f);
        rig->fieldOfView += (targetFOV - rig->fieldOfView) * t;
    }
}

void RigShakeCamera::ShakeCamera(float intensity, float time) {
    SetNoiseGains(intensity);
    shakeTimer = time;
    shaking_ = true;
}

void RigShakeCamera::SetFOV(float customFOV) {
    targetFOV = customFOV;
}

void RigShakeCamera::ResetFOV() {
    targetFOV = defaultFOV;
}

void RigShakeCamera::StopCameraFollow(float ReassignValue) {
    if (!rig) return;
    // A pause that begins during another keeps the target the first one cleared.
    if (rig->follow) pausedFollow_ = rig->follow;
    rig->follow = nullptr;
    CallLater(ReassignValue, [this] {
        // `player` is read when the delay ends, so one assigned during the pause is used.
        if (rig) rig->follow = player ? player : pausedFollow_;
    });
}

void RigShakeCamera::SetNoiseGains(float gain) {
    if (!rig) return;
    for (RigLevel level : kSubRigs)
        rig->Noise(level).amplitudeGain = gain;
}
