/*
 * Links the fader's animation to the scene change: on waking it binds the clip event, and each
 * firing runs the callbacks that the fade system has registered in OnSceneLoaded.
 */
#include "src/kit/screens/FadeEvents.h"

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "src/kit/screens/FadeSystem.h"

namespace ZelvoInteractive::Ostrel::Controllers {

void FadeEvents::Wake() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) {
        Engine::Log::Error("FadeEvents on \"" + Name() +
                           "\" has no animator beside it; the fade will never complete");
        return;
    }
    animator->BindEvent(kFadeCompletedEvent, this, [this] { OnFadeCompleted(); });
}

void FadeEvents::OnFadeCompleted() {
    FadeSystem* fadeSystem = FadeSystem::Instance();
    // A fade-out that ends with no change registered does nothing here.
    if (fadeSystem && !fadeSystem->OnSceneLoaded.Empty()) fadeSystem->OnSceneLoaded.Invoke();
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
