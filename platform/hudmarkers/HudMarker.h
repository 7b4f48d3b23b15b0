#pragma once
// A HUD marker on an objective: the marker system shows its indicator (an interface object on
// a canvas) where the objective shows on screen, or at the screen's edge in the objective's
// direction when it is off screen or behind the camera, with the distance from the player in
// its optional distance text ("12 m"). At the edge the indicator turns to point from the
// screen's centre towards the objective (its object turns about the axis out of the screen),
// so its image is drawn pointing up; on screen it stands upright. Texts are drawn upright
// however their object turns, so the distance text stays readable. Switching the marker off, or
// deactivating the objective, hides the indicator.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Text;
}

namespace Platform::HudMarkers {

class HudMarker : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> indicator;
    Engine::Ref<Engine::Text> distanceText;
    // Added to the objective's position: the point the marker points at.
    Engine::Vector3 offset{0, 2, 0};

    // As placed by the system this frame.
    bool IsShown() const { return shown_; }
    bool IsOnScreen() const { return onScreen_; }
    // Screen pixels, origin lower left.
    const Engine::Vector2& ScreenPosition() const { return screenPosition_; }
    // Degrees counter-clockwise from straight up the indicator points; 0 on screen.
    float Turn() const { return turn_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class HudMarkerSystem;
    void Hide();

    bool shown_ = false;
    bool onScreen_ = false;
    Engine::Vector2 screenPosition_;
    float turn_ = 0;
};

}  // namespace Platform::HudMarkers
