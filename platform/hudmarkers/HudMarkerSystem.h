#pragma once
// The HUD marker system: each frame, after everything has moved, it places the indicator of
// every marker that is switched on (see HudMarker) as the camera that draws the frame sees
// it. Its player reference is the active hero, which the gameplay set-up assigns; until it
// has one (the tutorial never assigns it) it draws nothing and says nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "platform/hudmarkers/HudMarker.h"
#include "platform/services/PlatformServices.h"

namespace Engine {
class Camera;
}

namespace Platform::HudMarkers {

class HudMarkerSystem : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> player;
    // Screen pixels an edge indicator keeps from the screen's border.
    float edgeMargin = 60;

    void LateUpdate() override;
    void OnDisable() override;

  private:
    void Place(HudMarker& marker, const Engine::Camera& camera, const Engine::Vector2& screen);
};

// The markers that are switched on, kept as they are enabled and disabled.
class HudMarkerList : public Engine::RuntimeService {
  public:
    explicit HudMarkerList(Engine::Runtime&) {}
    void Add(HudMarker& marker);
    void Remove(HudMarker& marker);
    std::vector<HudMarker*> Markers() const;

  private:
    std::vector<Engine::Ref<HudMarker>> markers_;
};

inline const bool kHudMarkerListRegistered =
    RegisterPlatformService<HudMarkerList>(PlatformService::HudMarkers);

}  // namespace Platform::HudMarkers
