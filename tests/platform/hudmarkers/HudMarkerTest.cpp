#include <gtest/gtest.h>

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
        object->transform.SetPosition({0, 2, -10});
        object->AddComponent<Engine::Camera>()->fieldOfView = 90;
        return object;
    }
    HudMarker* Objective(const char* name, Vector3 position) {
        Engine::SceneObject* objective = runtime.CreateObject(name);
        objective->transform.SetPosition(position);
        auto* marker = objective->AddComponent<HudMarker>();
        Engine::SceneObject* indicator = runtime.CreateObject(std::string(name) + "Icon", canvas);
        indicator->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {0, 0}, {64, 64});
        marker->indicator = indicator;
        return marker;
    }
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
    const bool onEdge =
        std::abs(p.x - 60) < 0.5f || std::abs(p.y - 60) < 0.5f || std::abs(p.y - 1020) < 0.5f;
    EXPECT_TRUE(onEdge) << p.x << ", " << p.y;
}

TEST(HudMarkers, WithoutAPlayerOrWithTheMarkerOffNothingIsDrawnOrSaid) {
    MarkerScene scene;
    HudMarker* marker = scene.Objective("Bank", {0, 0, 0});
    Engine::LogCapture log;
    scene.runtime.Advance(0.5f);
    EXPECT_FALSE(marker->IsShown());
    EXPECT_FALSE(marker->indicator->ActiveSelf());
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
    scene.runtime.Destroy(scene.hero);
    scene.runtime.Step(1.0f / 60);
    scene.runtime.Step(1.0f / 60);
    EXPECT_FALSE(marker->indicator->ActiveSelf());  // a destroyed one is not
}

}  // namespace
}  // namespace Platform::HudMarkers
