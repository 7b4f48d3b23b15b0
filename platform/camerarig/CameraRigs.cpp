/*
 * Keeps the list of enabled rigs and, once a frame, copies the best one's pose and field of view
 * onto the active camera.
 */
#include "platform/camerarig/CameraRigs.h"

#include <algorithm>

#include "engine/core/RefList.h"
#include "engine/render/Camera.h"

namespace Platform::CameraRig {

CameraRigs::CameraRigs(Engine::Runtime& runtime) : runtime_(runtime) {
    runtime.AddPhaseHook(Engine::FramePhase::Update, [this] { DriveCamera(); });
}

void CameraRigs::Add(FreeLookRig& rig) {
    Engine::AddOnce(rigs_, rig);
}

void CameraRigs::Remove(FreeLookRig& rig) {
    Engine::RemoveAndPrune(rigs_, rig);
}

FreeLookRig* CameraRigs::ActiveRig() const {
    FreeLookRig* best = nullptr;
    for (const auto& rig : rigs_) {
        // The strict comparison keeps the earlier rig on a tie: of priorities 10, 20 and 20, the
        // second wins. Empty references are skipped.
        if (rig && rig->IsActiveAndEnabled() && (!best || rig->priority > best->priority))
            best = rig.Get();
    }
    return best;
}

void CameraRigs::DriveCamera() {
    // Cleared before the early return, so a frame without a rig or camera leaves no old point
    // behind.
    lookAtPoint_.reset();
    FreeLookRig* rig = ActiveRig();
    Engine::Camera* camera = Engine::ActiveCamera(runtime_);
    if (!rig || !camera) return;
    Engine::Transform& view = camera->GetTransform();
    // The rig starts from the camera's present pose, which it keeps where it has nothing to follow
    // or aim at.
    const RigPose current{view.Position(), view.Rotation(), {}};
    const RigPose pose = rig->Place(current, runtime_.GetTime().time);
    view.SetPositionAndRotation(pose.position, pose.rotation);
    camera->fieldOfView = rig->fieldOfView;
    lookAtPoint_ = pose.lookAtPoint;
}

}  // namespace Platform::CameraRig
