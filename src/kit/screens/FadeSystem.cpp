#include "src/kit/screens/FadeSystem.h"

#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "src/shared/PositiveSetting.h"
#include "src/shared/SharedUtils.h"
#include "src/shared/VrennSettings.h"

namespace ZelvoInteractive::Ostrel::Controllers {

using Shared::Orientation;
using Shared::SharedUtils;

FadeSystem* FadeSystem::Instance() {
    return instance.Get();
}

void FadeSystem::Wake() {
    if (instance && instance.Get() != this) {
        // A later copy leaves at the end of this frame and never becomes the fade system, so
        // exactly one fader exists. (Destroying the object under its own running wake would
        // free it while the runtime still uses it.)
        GetRuntime().Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    BuildFader();
    GetRuntime().MarkPersistent(&GetSceneObject());
}

void FadeSystem::BuildFader() {
    const char* path =
        SharedUtils::GameOrientation == Orientation::Portrait ? kPortraitFader : kLandscapeFader;
    auto fader = GetRuntime().Resources().Load<Engine::ObjectTemplate>(path);
    if (fader) GetRuntime().Instantiate(*fader, &GetSceneObject());
    fadeAnim = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    if (!fadeAnim) {
        Engine::Log::Error(std::string("The fader \"") + path +
                           "\" is missing or has no animator; scenes will change without a fade");
        return;
    }
    // Read once: a later change of the setting affects the next fader only. A speed that is
    // not above zero would never finish a fade-out, and so never change the scene.
    using Settings::VrennSettings;
    fadeAnim->SetFloat("Speed",
                       Shared::PositiveOrDefault(VrennSettings::GetFadeSpeed(),
                                                 VrennSettings::kDefaultFadeSpeed, "FadeSpeed"));
}

void FadeSystem::LoadScene(std::optional<std::string> sceneName) {
    FadeOut();
    if (sceneName) SceneName = std::move(sceneName);
    RegisterSceneChange();
}

void FadeSystem::LoadScene(Generic::Scenes scene) {
    LoadScene(Shared::NameOf(scene));
}

void FadeSystem::LoadSceneAsync(std::shared_ptr<Engine::SceneLoadOperation> scene) {
    FadeOut();
    op = std::move(scene);
    RegisterSceneChange();
}

void FadeSystem::ReopenOnFailedChange(const Engine::Component& screen, bool& leaveOnce) {
    // The handler belongs to the screen: it goes with it, so the flag it clears is always there.
    OnSceneChangeFailed.Add(screen, [&leaveOnce](const std::string&) { leaveOnce = false; });
}

void FadeSystem::FadeOut() {
    if (fadeAnim) fadeAnim->SetTrigger("FadeOut");
}

void FadeSystem::RegisterSceneChange() {
    registrations_.push_back(OnSceneLoaded.Add([this] { OnLoadSceneCompleted(); }));
    // Without a fader nothing would ever call back; change at once rather than never.
    if (!fadeAnim) OnSceneLoaded.Invoke();
}

void FadeSystem::OnLoadSceneCompleted() {
    if (op) op->allowActivation = true;
    // The scene manager writes the one error line for a name it does not know.
    std::optional<std::string> failed;
    if (SceneName && !GetRuntime().Scenes().Load(*SceneName)) failed = SceneName;
    // Registrations run oldest first and each removes itself, so two requests made during one
    // fade both run (the second finds nothing left to do) and none is left behind.
    if (!registrations_.empty()) {
        OnSceneLoaded.Remove(registrations_.front());
        registrations_.erase(registrations_.begin());
    }
    op.reset();
    SceneName.reset();
    // The screen clears again either way: a failed change leaves the player where they were.
    if (fadeAnim) fadeAnim->SetTrigger("FadeIn");
    if (failed) OnSceneChangeFailed.Invoke(*failed);
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
