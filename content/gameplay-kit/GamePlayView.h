#pragma once
// How the gameplay scene is seen: the sun, the sky and fog, and a camera that keeps the hero
// in play in view from behind and above. The free-look rig takes over the view once it
// exists by giving its own camera a higher priority.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "src/kit/session/level/LevelRecords.h"

namespace Content::GamePlayKit {

class HeroViewCamera : public Engine::Component {
  public:
    // The heroes; the first active one is followed.
    std::vector<Engine::Ref<Engine::SceneObject>> heroes;
    // From the hero to the camera, in world axes.
    Engine::Vector3 offset{0, 4.5f, -9};

    void LateUpdate() override;
};

void BuildView(
    Engine::Runtime& runtime,
    const std::vector<ZelvoInteractive::Ostrel::Controllers::PlayerAttributesGameplay>& players);

}  // namespace Content::GamePlayKit
