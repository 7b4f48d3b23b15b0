#pragma once
// The camera that draws the frame, for the automation harness's state dump: its position, the
// point it looks at (the driving rig's look-at point, else a metre ahead), its field of view
// and the rig that drives it; null when no camera is enabled.
//
//   "camera": {"position": [0, 2.5, -4], "lookAt": [0, 1.6, 0], "fieldOfView": 60,
//              "rig": "FollowCamera"}
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace Platform::CameraRig {

nlohmann::ordered_json DumpCamera(Engine::Runtime& runtime);

}  // namespace Platform::CameraRig
