// The two fader layouts of the fade system, as templates at their resource paths: a
// full-screen black overlay on its own canvas above every other, an animator with the triggers
// "FadeOut" and "FadeIn" and the float "Speed", and the FadeEvents callback.
//
// Timing: the fade-out clip lasts 1 s at speed 1 and calls "OnFadeCompleted" at its end; the
// screen then stays covered until "FadeIn", whose clip also lasts 1 s. Both clips run at the
// "Speed" parameter (the project's fade speed, 1.5 by default: two thirds of a second). The
// animator runs on real time, so a scene change from a paused game (time scale 0.01) still
// fades at its normal pace.
#include <memory>

#include "content/kit/FaderLook.h"
#include "content/registry/ContentRegistry.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceGroup.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Picture.h"
#include "src/kit/screens/FadeEvents.h"
#include "src/kit/screens/FadeSystem.h"

namespace Content {
namespace {

using ZelvoInteractive::Ostrel::Controllers::FadeEvents;
using ZelvoInteractive::Ostrel::Controllers::FadeSystem;

// Above every screen's canvas.
constexpr int kFaderSortOrder = 1000;
constexpr float kClipSeconds = 1.0f;

std::shared_ptr<const Engine::AnimatorController> FaderController() {
    auto fadeOut = std::make_shared<Engine::AnimationClip>(
        "FadeOut", kClipSeconds, false,
        std::vector<Engine::AnimationEvent>{{kClipSeconds, FadeEvents::kFadeCompletedEvent}});
    auto fadeIn = std::make_shared<Engine::AnimationClip>("FadeIn", kClipSeconds);

    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "Fader";
    controller->AddTrigger("FadeOut");
    controller->AddTrigger("FadeIn");
    controller->AddFloat("Speed", 1.0f);
    Engine::AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Clear", nullptr);
    base.AddState("FadeOut", fadeOut).speedParameter = "Speed";
    base.AddState("Covered", nullptr);
    base.AddState("FadeIn", fadeIn).speedParameter = "Speed";
    // From any state, so a second request during a fade is taken at once (restarting the
    // fade-out) instead of lingering and darkening the screen again after it has cleared.
    base.AddAnyStateTransition("FadeOut").If("FadeOut");
    base.AddTransition("FadeOut", "Covered").exitTime = 1.0f;
    base.AddTransition("Covered", "FadeIn").If("FadeIn");
    base.AddTransition("FadeIn", "Clear").exitTime = 1.0f;
    return controller;
}

Engine::SceneObject* BuildFader(Engine::Runtime& runtime, Engine::SceneObject* parent,
                                const char* name, Engine::Vector2 resolution) {
    static const std::shared_ptr<const Engine::AnimatorController> controller = FaderController();
    Engine::SceneObject* fader = runtime.CreateObject(name, parent);
    auto* canvas = fader->AddComponent<Engine::Canvas>();
    canvas->SetReferenceResolution(resolution);
    canvas->SetSortOrder(kFaderSortOrder);
    auto* group = fader->AddComponent<Engine::InterfaceGroup>();
    group->SetOpacity(0);
    group->SetCatchesTouches(false);

    Engine::SceneObject* overlay = runtime.CreateObject("Overlay", fader);
    overlay->AddComponent<Engine::InterfaceRect>();  // stretched over the whole canvas
    overlay->AddComponent<Engine::Picture>()->SetColor(Engine::Color::Black());

    auto* animator = fader->AddComponent<Engine::Animator>(controller);
    animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    animator->keepStateOnDisable = true;
    fader->AddComponent<FadeEvents>();
    fader->AddComponent<FaderLook>();
    return fader;
}

void RegisterFaders(Engine::Runtime& runtime) {
    runtime.Resources().RegisterValue(
        FadeSystem::kLandscapeFader,
        std::make_shared<Engine::ObjectTemplate>([](Engine::Runtime& r, Engine::SceneObject* p) {
            return BuildFader(r, p, "Fader (Landscape)", {1920, 1080});
        }));
    runtime.Resources().RegisterValue(
        FadeSystem::kPortraitFader,
        std::make_shared<Engine::ObjectTemplate>([](Engine::Runtime& r, Engine::SceneObject* p) {
            return BuildFader(r, p, "Fader (Portrait)", {1080, 1920});
        }));
}

AutoRegister registration(&RegisterFaders);

}  // namespace
}  // namespace Content
