/*
 * Each frame the two pad readings are scaled and added to the rig's axes. The tutorial check
 * follows separately, so a rightward reading counts even when no rig was found.
 */
#include "src/game/gameplay/RigCameraLook.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "platform/touch/TouchControls.h"
#include "src/game/gameplay/GameController.h"
#include "src/game/gameplay/TutorialManager.h"
#include "src/kit/session/SaveData.h"

namespace {

using Platform::Touch::ControlAxis;
using ZelvoInteractive::Ostrel::Controllers::SaveData;

// The tutorial step the look pad completes.
constexpr int32_t kLookTutorialStep = 2;

float Sensitivity() {
    // Without a save record the look speeds apply unscaled.
    const std::shared_ptr<SaveData> save = SaveData::Instance();
    return save ? save->sensitivitySpeed : 1.0f;
}

}  // namespace

void RigCameraLook::Wake() {
    rig = GetComponent<Platform::CameraRig::FreeLookRig>();
}

void RigCameraLook::Update() {
    const auto& controls = GetRuntime().Service<Platform::Touch::TouchControls>();
    const float horizontal = controls.GetAxis("Touchpad", ControlAxis::Horizontal);
    const float vertical = controls.GetAxis("Touchpad", ControlAxis::Vertical);
    // With a reading of 0.5, XLookSpeed 100, sensitivity 1 and a 0.02 s frame, the rig turns 1
    // degree.
    const float scale = Sensitivity() * GetRuntime().GetTime().deltaTime;
    if (rig) rig->AddToAxes(horizontal * XLookSpeed * scale, vertical * YLookSpeed * scale);
    if (horizontal > 0) CompleteTutorialStep();
}

void RigCameraLook::CompleteTutorialStep() {
    GameController* game = GameController::Instance();
    // The latch stays open outside the tutorial, but is set before the manager lookup, so a
    // missing manager uses up the step.
    if (onetimeCall || !game || !game->IsTutorial) return;
    onetimeCall = true;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->ObjectiveCompleted(kLookTutorialStep);
    } else {
        Engine::Log::Info("RigCameraLook: no tutorial manager; the look step is not told");
    }
}
