#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

TEST(Camera, WorldPointsLandOnTheScreenWhereThePerspectiveShowsThem) {
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("Camera");
    object->transform.SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 90;  // at 10 m the screen's top edge is 10 m up
    const Vector2 screen{1920, 1080};
    struct Case {
        Vector3 world;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {960, 540, 10}},    {{0, 10, 0}, {960, 1080, 10}},
        {{0, -5, 0}, {960, 270, 10}},   {{10 * 1920.0f / 1080, 0, 0}, {1920, 540, 10}},
        {{0, 5, -20}, {960, 270, -10}},  // behind: mirrored through the centre
    };
    for (const Case& c : cases) {
        const Vector3 got = camera->WorldToScreenPoint(c.world, screen);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f);
        EXPECT_NEAR(got.y, c.expected.y, 0.01f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
    }
    // The camera's turn is taken into account: looking along +x, a point ahead is centred.
    object->transform.SetEulerAngles({0, 90, 0});
    const Vector3 ahead = camera->WorldToScreenPoint({5, 0, -10}, screen);
    EXPECT_NEAR(ahead.x, 960, 0.01f);
    EXPECT_NEAR(ahead.z, 5, 1e-4f);
}

}  // namespace
}  // namespace Engine
