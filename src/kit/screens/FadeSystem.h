#pragma once
// Every scene change of the game goes through the fade system: the screen fades to black, the
// new scene is loaded (or a scene loaded in the background is let in) while the screen is
// covered, and the screen fades back in.
//
// The fade system is a persistent one-of-a-kind component on the scene object "FadeSystem",
// made by the game manager on first use. When it wakes it builds the fader for the project's
// orientation (the resource "ZelvoInteractive/FadeSystem/Fader (Landscape)" or
// "... (Portrait)") as its child. The fader's animator has the triggers "FadeOut" and "FadeIn"
// and the float "Speed"; at the end of the fade-out animation its FadeEvents component calls
// back, and that callback performs the scene change:
//
//     FadeSystem::Instance()->LoadScene("MainMenu");      // fade out, load, fade in
//     FadeSystem::Instance()->LoadSceneAsync(operation);  // fade out, let the preloaded scene in
//
// Main thread only. Scene changes therefore happen at the fader's pace, never before the screen
// is covered.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "src/shared/Scenes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class FadeSystem : public Engine::Component {
  public:
    static constexpr const char* kLandscapeFader = "ZelvoInteractive/FadeSystem/Fader (Landscape)";
    static constexpr const char* kPortraitFader = "ZelvoInteractive/FadeSystem/Fader (Portrait)";

    // The one fade system; null before the game manager has made it.
    static FadeSystem* Instance();

    // The fader's animator.
    Engine::Ref<Engine::Animator> fadeAnim;
    // The scene to load when the fade-out ends.
    std::optional<std::string> SceneName;
    // Work to do when the fade-out ends.
    Engine::Event<> OnSceneLoaded;
    // Raised with the scene's name when the fade-out has ended but that scene could not be
    // loaded (it is not registered). The screen fades back in over the scene that stays, and
    // the screen that asked may let the player choose again.
    Engine::Event<const std::string&> OnSceneChangeFailed;
    // Clears a screen's leave-once flag (its StartLoadNextScene) whenever a scene change fails,
    // for as long as the screen lives, so that the player can choose again.
    void ReopenOnFailedChange(const Engine::Component& screen, bool& leaveOnce);
    // A scene loaded ahead, whose activation is held back until the fade-out ends.
    std::shared_ptr<Engine::SceneLoadOperation> op;

    // Fades out, then loads the scene of that name, replacing the loaded ones. Without a name
    // (and without a pending background load) it only fades out and back in. A later call
    // before the fade-out ends replaces the name, so only the later scene is loaded.
    void LoadScene(std::optional<std::string> sceneName);
    void LoadScene(Generic::Scenes scene);
    // Fades out, then allows the background load to activate its scene.
    void LoadSceneAsync(std::shared_ptr<Engine::SceneLoadOperation> scene);

    void Wake() override;

  private:
    void BuildFader();
    void FadeOut();
    void RegisterSceneChange();
    void OnLoadSceneCompleted();

    // This component's own registrations in OnSceneLoaded, oldest first.
    std::vector<Engine::CallbackId> registrations_;

    static inline Engine::Ref<FadeSystem> instance;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
