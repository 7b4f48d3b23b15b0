#pragma once
// The loading screen (the scene "LoadingScreen"): loads the scene named in
// GameManager::NextSceneToLoad in the background with its activation held back, shows a bar
// (or a spinning icon) and the medium rectangle ad meanwhile, and hands the loaded scene to the
// fade system, which lets it in behind the fade.
//
// The bar follows the load's progress, smoothed, up to 80 %, then closes the rest of the gap
// by a share of 5 x dt a frame; once the bar is at 98 % and the load is ready (0.9, where a
// held load stops), it waits DelayTime seconds of game time and hands over, once. The icon
// variant hides the bar but keeps the same hidden fill and waits for it just the same.
//
// A target that is not a registered scene cannot load: the scene manager names it in an error
// and the screen leaves for "MainMenu" instead of showing a bar that never fills.
//
// Main thread only; the background load runs inside the engine and is looked at once a frame.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/interface/Picture.h"

namespace ZelvoInteractive::Ostrel::Controllers {

class Vrenn_LoadingScreen : public Engine::Component {
  public:
    enum class LoadingTypes : int32_t { Bar = 0, Icon = 1 };

    // The share of the gap to a full bar closed per second of game time once past 80 %.
    static constexpr float kFinalFillRate = 5.0f;

    // Seconds of game time between the full bar and the scene change.
    float DelayTime = 3.0f;
    LoadingTypes LoadingType = LoadingTypes::Bar;
    Engine::Ref<Engine::SceneObject> LoadingBar;
    Engine::Ref<Engine::Picture> LoadingBarFill;
    Engine::Ref<Engine::SceneObject> LoadingIcon;
    // The load in progress.
    std::shared_ptr<Engine::SceneLoadOperation> Async;
    // The hand-over has started.
    bool LevelLoadComplete = false;
    // The load's progress, smoothed.
    float progress = -1.0f;

    // The bar's fill, 0 to 1; kept even while the bar is hidden.
    float Fill() const { return fill_; }

    void Start() override;
    void Update() override;

  private:
    void ShowIndicator();
    void SetFill(float amount);
    Engine::Routine HandOver();

    float fill_ = 0;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
