#pragma once
// The rigs of the runtime and the step that lets the highest-priority one (the first enabled on
// a tie) drive the engine's active camera, once a frame after the components' updates.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/camerarig/FreeLookRig.h"
#include "platform/services/PlatformServices.h"

namespace Platform::CameraRig {

class CameraRigs : public Engine::RuntimeService {
  public:
    explicit CameraRigs(Engine::Runtime& runtime);

    // The rig that drives the camera: null when no rig is enabled.
    FreeLookRig* ActiveRig() const;
    // Where the driven camera looks; nothing when no rig drove it this frame.
    const std::optional<Engine::Vector3>& LookAtPoint() const { return lookAtPoint_; }

    // Kept by the rigs as they are enabled and disabled.
    void Add(FreeLookRig& rig);
    void Remove(FreeLookRig& rig);

    // Places the active camera by the active rig. The runtime runs it every frame.
    void DriveCamera();

  private:
    Engine::Runtime& runtime_;
    std::vector<Engine::Ref<FreeLookRig>> rigs_;
    std::optional<Engine::Vector3> lookAtPoint_;
};

inline const bool kCameraRigsRegistered =
    RegisterPlatformService<CameraRigs>(PlatformService::CameraRigs);

}  // namespace Platform::CameraRig
