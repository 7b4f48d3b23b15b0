/*
 * Places the indicators of the enabled markers once a frame and keeps the list they are found in.
 * LateUpdate takes a snapshot of that list and either places each marker or, without a player or
 * camera, hides it. Place projects the objective to the screen, moves the point to the edge if it
 * is out of view, and records the result in the marker before moving the indicator. Screen points
 * have their origin at the lower left.
 */
#include "platform/hudmarkers/HudMarkerSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/RefList.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/interface/Text.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace Platform::HudMarkers {
namespace {

using Engine::Vector2;

// Where the ray from the screen's centre towards `point` leaves the inner rectangle that
// keeps `margin` from the border.
Vector2 OnTheEdge(const Vector2& point, const Vector2& screen, float margin) {
    const Vector2 centre = screen * 0.5f;
    Vector2 direction = point - centre;
    if (direction.Magnitude() < 1e-3f) direction = {0, -1};  // straight behind: bottom edge
    // Held to at least 1, so a margin larger than half the screen cannot turn the rectangle inside
    // out and send the indicator to the opposite side.
    const float halfWidth = std::max(centre.x - margin, 1.0f);
    const float halfHeight = std::max(centre.y - margin, 1.0f);
    // The side reached first decides. On a 1920 by 1080 screen with a margin of 60 the half sizes
    // are 900 and 480; a direction of (1800, 240) allows scales of 0.5 and 2, so 0.5 is used and
    // the point lies (900, 120) from the centre.
    const float scale = std::min(halfWidth / std::max(std::abs(direction.x), 1e-6f),
                                 halfHeight / std::max(std::abs(direction.y), 1e-6f));
    return centre + direction * scale;
}

// Degrees counter-clockwise from straight up to `direction` on screen.
float HeadingOf(const Vector2& direction) {
    constexpr float kDegreesPerRadian = 180 / 3.14159265f;
    // Straight up gives 0, left gives 90 and right gives -90.
    return std::atan2(-direction.x, direction.y) * kDegreesPerRadian;
}

}  // namespace

void HudMarkerSystem::LateUpdate() {
    // Markers returns a new vector, so a change to the list during the loop does not disturb the
    // iteration.
    const std::vector<HudMarker*> markers = GetRuntime().Service<HudMarkerList>().Markers();
    const Engine::Camera* camera = Engine::ActiveCamera(GetRuntime());
    const Vector2 screen = GetRuntime().Service<Engine::InterfaceSystem>().ScreenSize();
    for (HudMarker* marker : markers) {
        if (player && camera) {
            Place(*marker, *camera, screen);
        } else {
            marker->Hide();
        }
    }
}

// Nothing places the markers once the system is off, so their indicators would otherwise stay
// frozen where they were last put.
void HudMarkerSystem::OnDisable() {
    for (HudMarker* marker : GetRuntime().Service<HudMarkerList>().Markers())
        marker->Hide();
}

void HudMarkerSystem::Place(HudMarker& marker, const Engine::Camera& camera,
                            const Vector2& screen) {
    Engine::SceneObject* indicator = marker.indicator.Get();
    const Engine::Canvas* canvas = indicator ? Engine::RootCanvasOf(*indicator) : nullptr;
    if (!canvas) {
        marker.Hide();
        return;
    }
    const Engine::Vector3 target = marker.GetTransform().Position() + marker.offset;
    const Engine::Vector3 seen = camera.WorldToScreenPoint(target, screen);
    Vector2 point{seen.x, seen.y};
    marker.onScreen_ =
        seen.z > 0 && point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y;
    // The projection mirrors a point behind the camera through the screen's centre; the
    // indicator belongs on the side the objective really is.
    if (seen.z < 0) point = screen - point;
    // Cleared each frame, so an indicator that comes back from the edge stands upright again.
    marker.turn_ = 0;
    if (!marker.onScreen_) {
        point = OnTheEdge(point, screen, edgeMargin);
        marker.turn_ = HeadingOf(point - screen * 0.5f);
    }
    marker.screenPosition_ = point;
    marker.shown_ = true;
    indicator->SetActive(true);
    // The interface draws a picture turned with its object, about its rectangle's centre.
    indicator->transform.SetLocalRotation(Engine::Quaternion::Euler(0, 0, marker.turn_));
    if (auto* rect = indicator->GetComponent<Engine::InterfaceRect>())
        rect->MoveCentreTo(canvas->ScreenToCanvas(point, screen));
    // The distance runs to the offset point, not to the objective's own position. LateUpdate has
    // already checked that there is a player.
    if (marker.distanceText) {
        const float metres = Engine::Vector3::Distance(player->transform.Position(), target);
        marker.distanceText->SetText(std::to_string(std::lround(metres)) + " m");
    }
}

void HudMarkerList::Add(HudMarker& marker) {
    Engine::AddOnce(markers_, marker);
}

void HudMarkerList::Remove(HudMarker& marker) {
    Engine::RemoveAndPrune(markers_, marker);
}

// References whose marker no longer exists are skipped, so callers get no null pointers.
std::vector<HudMarker*> HudMarkerList::Markers() const {
    std::vector<HudMarker*> live;
    for (const auto& marker : markers_) {
        if (marker) live.push_back(marker.Get());
    }
    return live;
}

}  // namespace Platform::HudMarkers
