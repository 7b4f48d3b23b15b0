/*
 * Reads the active camera and the rig service into one JSON object, whose keys keep the order in
 * which they are assigned.
 */
#include "platform/camerarig/CameraDump.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "platform/camerarig/CameraRigs.h"

namespace Platform::CameraRig {
namespace {

nlohmann::ordered_json Point(const Engine::Vector3& p) {
    return {p.x, p.y, p.z};
}

}  // namespace

nlohmann::ordered_json DumpCamera(Engine::Runtime& runtime) {
    const Engine::Camera* camera = Engine::ActiveCamera(runtime);
    if (!camera) return nullptr;
    const Engine::Transform& view = camera->GetTransform();
    const CameraRigs& rigs = runtime.Service<CameraRigs>();
    const FreeLookRig* rig = rigs.ActiveRig();
    // The stored point dates from the last DriveCamera run; without one, a step along the camera's
    // forward direction stands in.
    const Engine::Vector3 lookAt =
        rigs.LookAtPoint() ? *rigs.LookAtPoint() : view.Position() + view.Forward();
    nlohmann::ordered_json state;
    state["position"] = Point(view.Position());
    state["lookAt"] = Point(lookAt);
    state["fieldOfView"] = camera->fieldOfView;
    // Both branches are spelled out as JSON because the conditional needs one common type.
    state["rig"] = rig ? nlohmann::ordered_json(rig->Name()) : nlohmann::ordered_json(nullptr);
    return state;
}

}  // namespace Platform::CameraRig
