/*
 * Turns its object a little further on each update.
 */
#include "src/kit/screens/SpinningIcon.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace ZelvoInteractive::Ostrel::Controllers {

void SpinningIcon::Update() {
    // At -270 degrees per second, a frame of 0.02 s turns it by -5.4 degrees.
    const float step = DegreesPerSecond * GetRuntime().GetTime().realDeltaTime;
    GetSceneObject().transform.Rotate({0, 0, step});
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
