/*
 * Places objectives around a camera in a known spot, steps the runtime and checks where their
 * indicators land on a 1920 x 1080 canvas. The system finds the markers by itself; a test gives it
 * only the player, without whom nothing is drawn. A marker in view has its indicator over its
 * point, and one out of view or behind the camera has it held 60 pixels inside the edge and turned
 * towards the objective. Positions are worked out during a step, so changes to the scene need one
 * before they can be checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "platform/hudmarkers/HudMarker.h"
#include "platform/hudmarkers/HudMarkerSystem.h"

namespace Platform::HudMarkers {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// The order of the members matters: the runtime creates everything after it, and the canvas must
// exist before Objective hangs icons under it.
struct MarkerScene {
    Engine::Runtime runtime;
    Engine::SceneObject* canvas = MakeCanvas();
    HudMarkerSystem* system = runtime.CreateObject("Navigation")->AddComponent<HudMarkerSystem>();
    Engine::SceneObject* hero = runtime.CreateObject("Hero");
    Engine::SceneObject* camera = MakeCamera();

    Engine::SceneObject* MakeCanvas() {
        Engine::SceneObject* object = runtime.CreateObject("HudCanvas");
        object->AddComponent<Engine::Canvas>();
        return object;
    }
    Engine::SceneObject* MakeCamera() {
        Engine::SceneObject* object = runtime.CreateObject("Camera");
        // Two units up is also how far above its objective a marker points, so an objective at the
        // origin shows at the very centre of the screen.
        object->transform.SetPosition({0, 2, -10});
        object->AddComponent<Engine::Camera>()->fieldOfView = 90;
        return object;
    }
    // The objective stands in the world and its icon under the canvas; the indicator field is the
    // only link between the two.
    HudMarker* Objective(const char* name, Vector3 position) {
        Engine::SceneObject* objective = runtime.CreateObject(name);
        objective->transform.SetPosition(position);
        auto* marker = objective->AddComponent<HudMarker>();
        Engine::SceneObject* indicator = runtime.CreateObject(std::string(name) + "Icon", canvas);
        indicator->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {0, 0}, {64, 64});
        marker->indicator = indicator;
        return marker;
    }
    // Read from the icon's laid-out rectangle and not from the marker, so it checks what is really
    // drawn.
    Vector2 IconAt(const HudMarker& marker) const {
        return Engine::CanvasRectOf(*marker.indicator).Centre();
    }
};

TEST(HudMarkers, OnScreenTheIndicatorSitsOnTheObjectiveWithItsDistance) {
    MarkerScene scene;
    HudMarker* marker = scene.Objective("Bank", {0, 0, 0});  // points 2 m up: the centre
    Engine::SceneObject* label = scene.runtime.CreateObject("Distance", marker->indicator.Get());
    marker->distanceText = label->AddComponent<Engine::Text>();
    scene.system->player = scene.hero;
    // Level with the marker's point and 12 units from it. The camera is only 10 away, so "12 m"
    // shows that the distance is taken from the player.
    scene.hero->transform.SetPosition({0, 2, -12});
    scene.runtime.Step(1.0f / 60);
    EXPECT_TRUE(marker->IsShown());
    EXPECT_TRUE(marker->IsOnScreen());
    EXPECT_TRUE(marker->indicator->ActiveSelf());
    EXPECT_NEAR(scene.IconAt(*marker).x, 960, 0.5f);
    EXPECT_NEAR(scene.IconAt(*marker).y, 540, 0.5f);
    EXPECT_EQ(marker->distanceText->GetText(), "12 m");
}

TEST(HudMarkers, OffScreenAndBehindTheIndicatorKeepsToTheEdgeOnTheObjectivesSide) {
    MarkerScene scene;
    scene.system->player = scene.hero;
    HudMarker* right = scene.Objective("FarRight", {200, 0, 0});
    HudMarker* behindLeft = scene.Objective("BehindLeft", {-20, 0, -30});
    scene.runtime.Step(1.0f / 60);
    EXPECT_FALSE(right->IsOnScreen());
    EXPECT_TRUE(right->IsShown());
    EXPECT_NEAR(right->ScreenPosition().x, 1920 - 60, 0.5f);
    EXPECT_GT(right->ScreenPosition().y, 60);
    EXPECT_LT(right->ScreenPosition().y, 1080 - 60);
    // Behind the camera and to its left: still on the left, not mirrored to the right.
    EXPECT_FALSE(behindLeft->IsOnScreen());
    EXPECT_LT(behindLeft->ScreenPosition().x, 960);
    const Vector2 p = behindLeft->ScreenPosition();
    // The right edge is not among the choices, since a point there would already have failed the
    // check that x is below 960.
    const bool onEdge =
        std::abs(p.x - 60) < 0.5f || std::abs(p.y - 60) < 0.5f || std::abs(p.y - 1020) < 0.5f;
    EXPECT_TRUE(onEdge) << p.x << ", " << p.y;
}

enum class Edge { Left, Right, Top, Bottom };

// Which edge of the 1920 x 1080 screen, 60 pixels in, a point lies on.
std::optional<Edge> EdgeOf(const Vector2& p) {
    const auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };
    // x is tested first, so a point in a corner counts as left or right. y grows upwards, which
    // makes 1020 the top.
    if (near(p.x, 60)) return Edge::Left;
    if (near(p.x, 1860)) return Edge::Right;
    if (near(p.y, 1020)) return Edge::Top;
    if (near(p.y, 60)) return Edge::Bottom;
    return std::nullopt;
}

// Degrees between two headings, whichever way round.
float DegreesApart(float a, float b) {
    // remainder brings the difference into -180 to 180: 179 and -179 differ by 358, which becomes
    // -2 and so 2 degrees apart.
    return std::abs(std::remainder(a - b, 360.0f));
}

TEST(HudMarkers, AtTheEdgeTheIndicatorTurnsToPointFromTheCentreTowardsTheObjective) {
    // The camera stands at (0, 2, -10) looking along +z; each marker points 2 m above its
    // objective. Turns are counter-clockwise from straight up.
    struct Case {
        const char* name;
        Vector3 objective;
        Edge edge;
        float turn;
    };
    // For AboveRight the marker's point is 200 to the right of the camera and 200 above it, a
    // heading of -45. From the centre there are 480 pixels to the top limit and 900 to the side
    // one, so the line meets the top first. An objective straight behind has no side to lean to
    // and goes to the bottom.
    const Case cases[] = {
        {"Left", {-200, 0, 0}, Edge::Left, 90},
        {"Right", {200, 0, 0}, Edge::Right, -90},
        {"Above", {0, 200, 0}, Edge::Top, 0},
        {"Below", {0, -200, 0}, Edge::Bottom, 180},
        {"AboveRight", {200, 200, 0}, Edge::Top, -45},
        {"StraightBehind", {0, 0, -30}, Edge::Bottom, 180},
        {"BehindLeft", {-20, 0, -30}, Edge::Left, 90},
        {"BehindAbove", {0, 20, -30}, Edge::Top, 0},
        {"BehindRightBelow", {20, -20, -30}, Edge::Bottom, -135},
    };
    MarkerScene scene;
    scene.system->player = scene.hero;
    std::vector<HudMarker*> markers;
    for (const Case& c : cases)
        markers.push_back(scene.Objective(c.name, c.objective));
    scene.runtime.Step(1.0f / 60);
    for (size_t i = 0; i < markers.size(); ++i) {
        const Case& c = cases[i];
        const HudMarker& marker = *markers[i];
        ASSERT_TRUE(marker.IsShown()) << c.name;
        EXPECT_FALSE(marker.IsOnScreen()) << c.name;
        const Vector2 p = marker.ScreenPosition();
        EXPECT_EQ(EdgeOf(p), c.edge) << c.name << " at " << p.x << ", " << p.y;
        // Compared as headings, because 180 and -180 are the same turn.
        EXPECT_LT(DegreesApart(marker.Turn(), c.turn), 0.1f) << c.name << ": " << marker.Turn();
        // The image itself is turned (where its object's x axis points on screen, as the
        // interface draws it), and its heading is where it sits seen from the centre.
        const Vector3 right = marker.indicator->transform.Rotation() * Vector3::Right();
        // An upright image has its right side at angle 0, and a quarter turn counter-clockwise
        // takes it to 90, so this angle is the turn itself.
        EXPECT_LT(DegreesApart(std::atan2(right.y, right.x) * 180 / 3.14159265f, c.turn), 0.1f)
            << c.name;
        const Vector2 fromCentre = p - Vector2{960, 540};
        // With x negated and put first, straight up gives 0 and left gives 90, the same measure as
        // the turns in the table.
        const float heading = std::atan2(-fromCentre.x, fromCentre.y) * 180 / 3.14159265f;
        EXPECT_LT(DegreesApart(heading, c.turn), 0.1f) << c.name;
    }
    // Back on screen, the indicator stands upright over its objective again.
    HudMarker* left = markers[0];
    // Directly in front of the first objective, whose marker points at (-200, 2, 0).
    scene.camera->transform.SetPosition({-200, 2, -10});
    scene.runtime.Step(1.0f / 60);
    EXPECT_TRUE(left->IsOnScreen());
    EXPECT_EQ(left->Turn(), 0);
    EXPECT_EQ(left->indicator->transform.Rotation(), Engine::Quaternion::Identity());
}

TEST(HudMarkers, WithoutAPlayerOrWithTheMarkerOffNothingIsDrawnOrSaid) {
    MarkerScene scene;
    HudMarker* marker = scene.Objective("Bank", {0, 0, 0});
    Engine::LogCapture log;
    scene.runtime.Advance(0.5f);
    EXPECT_FALSE(marker->IsShown());
    EXPECT_FALSE(marker->indicator->ActiveSelf());
    // Having no player is an ordinary state: half a second of frames must not log a single line.
    EXPECT_TRUE(log.Entries().empty());
    scene.system->player = scene.hero;
    scene.runtime.Step(1.0f / 60);
    EXPECT_TRUE(marker->indicator->ActiveSelf());
    marker->SetEnabled(false);
    scene.runtime.Step(1.0f / 60);
    EXPECT_FALSE(marker->indicator->ActiveSelf());
    marker->SetEnabled(true);
    scene.runtime.Step(1.0f / 60);
    scene.hero->SetActive(false);
    scene.runtime.Step(1.0f / 60);
    EXPECT_TRUE(marker->indicator->ActiveSelf());  // an inactive hero is still the player
    // scene.hero is a plain pointer and must not be used after this. Two steps follow, so that the
    // destruction has gone through before the system's last look at the player.
    scene.runtime.Destroy(scene.hero);
    scene.runtime.Step(1.0f / 60);
    scene.runtime.Step(1.0f / 60);
    EXPECT_FALSE(marker->indicator->ActiveSelf());  // a destroyed one is not
}

}  // namespace
}  // namespace Platform::HudMarkers
