#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "platform/camerarig/CameraDump.h"
#include "platform/camerarig/CameraRigs.h"
#include "platform/camerarig/FreeLookRig.h"

namespace Platform::CameraRig {
namespace {

using Engine::SceneObject;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct RigScene {
    Engine::Runtime runtime;
    SceneObject* hero = runtime.CreateObject("Hero");
    SceneObject* head = runtime.CreateObject("HeroLookat", hero);
    Engine::Camera* camera = runtime.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    FreeLookRig* rig = MakeRig("FollowCamera");

    RigScene() { head->transform.SetLocalPosition({0, 1.5f, 0}); }

    FreeLookRig* MakeRig(const char* name) {
        auto* made = runtime.CreateObject(name)->AddComponent<FreeLookRig>();
        made->follow = hero;
        made->lookAt = head;
        return made;
    }

    Vector3 CameraAt() const { return camera->GetTransform().Position(); }
};

TEST(FreeLookRig, OrbitsTheFollowTargetByItsAxesAndLooksAtTheLookAtTarget) {
    RigScene scene;
    struct Case {
        float x, y;
        Vector3 camera;
    };
    // Middle orbit 2.5 m up, 4 m out; bottom 0.4 and 3; top 4.5 and 1.75; a quarter of the way
    // up lies half way between the bottom and the middle orbits.
    const Case cases[] = {
        {0, 0.5f, {0, 2.5f, -4}},  {90, 0.5f, {-4, 2.5f, 0}}, {180, 0.5f, {0, 2.5f, 4}},
        {0, 0, {0, 0.4f, -3}},     {0, 1, {0, 4.5f, -1.75f}}, {0, 0.25f, {0, 1.45f, -3.5f}},
        {0, 7, {0, 4.5f, -1.75f}},  // clamped to the top orbit
    };
    for (const Case& c : cases) {
        scene.rig->xAxisValue = c.x;
        scene.rig->yAxisValue = c.y;
        scene.runtime.Step(kFrame);
        ExpectNear(scene.CameraAt(), c.camera);
        const Vector3 sight = (Vector3{0, 1.5f, 0} - c.camera).Normalized();
        ExpectNear(scene.camera->GetTransform().Forward(), sight);
    }
    // The orbit goes where the hero goes.
    scene.rig->yAxisValue = 0.5f;
    scene.rig->xAxisValue = 0;
    scene.hero->transform.SetPosition({10, 0, 5});
    scene.runtime.Step(kFrame);
    ExpectNear(scene.CameraAt(), {10, 2.5f, 1});
}

TEST(FreeLookRig, TheHighestPriorityRigDrivesTheCameraAndItsFieldOfView) {
    RigScene scene;
    FreeLookRig* close = scene.MakeRig("CloseCamera");
    close->GetRig(RigLevel::Middle) = {1, 2, {}};
    close->fieldOfView = 40;
    scene.rig->fieldOfView = 70;
    auto& rigs = scene.runtime.Service<CameraRigs>();
    // A tie goes to the rig enabled first.
    EXPECT_EQ(rigs.ActiveRig(), scene.rig);
    close->priority = 1;
    scene.runtime.Step(kFrame);
    EXPECT_EQ(rigs.ActiveRig(), close);
    ExpectNear(scene.CameraAt(), {0, 1, -2});
    EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 40);
    close->SetEnabled(false);
    scene.runtime.Step(kFrame);
    ExpectNear(scene.CameraAt(), {0, 2.5f, -4});
    EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 70);
}

TEST(FreeLookRig, NoiseGainsScaleTheShakeAndZeroGainsHoldStill) {
    RigScene scene;
    scene.runtime.Step(kFrame);
    const RigPose still = scene.rig->Place({}, 0.37);
    ExpectNear(still.position, {0, 2.5f, -4});
    auto shakeAt = [&](float gain, double time) {
        for (RigLevel level : {RigLevel::Top, RigLevel::Middle, RigLevel::Bottom})
            scene.rig->Noise(level).amplitudeGain = gain;
        return (scene.rig->Place({}, time).position - still.position).Magnitude();
    };
    float largest = 0;
    for (int frame = 0; frame < 120; ++frame)
        largest = std::max(largest, shakeAt(1, frame * kFrame));
    EXPECT_GT(largest, 0.05f);
    EXPECT_LT(largest, 0.5f);
    for (double time : {0.1, 0.77, 1.9})
        EXPECT_NEAR(shakeAt(2, time), 2 * shakeAt(1, time), 1e-4);
    EXPECT_EQ(shakeAt(0, 0.77), 0);
    // Only the sub-rigs the camera is between shake it: on the middle orbit the top rig's gain
    // does nothing.
    shakeAt(0, 0);
    scene.rig->Noise(RigLevel::Top).amplitudeGain = 3;
    scene.rig->yAxisValue = 0.5f;
    EXPECT_EQ((scene.rig->Place({}, 0.77).position - still.position).Magnitude(), 0);
}

TEST(FreeLookRig, CameraCollisionKeepsTheCameraInFrontOfAWallButIgnoresTheHero) {
    RigScene scene;
    scene.hero->AddComponent<Engine::CharacterMover>()->SetCenter({0, 1, 0});
    SceneObject* wall = scene.runtime.CreateObject("Wall");
    wall->transform.SetPosition({0, 2, -2.5f});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({10, 6, 1});  // faces at z = -2 and -3
    scene.runtime.Step(kFrame);
    scene.runtime.Step(kFrame);
    const Vector3 camera = scene.CameraAt();
    EXPECT_GT(camera.z, -2.0f);
    EXPECT_LT(camera.z, -1.5f);
    // On the line from the look-at point to where the orbit wanted it.
    const Vector3 along = (camera - Vector3{0, 1.5f, 0}).Normalized();
    ExpectNear(along, (Vector3{0, 2.5f, -4} - Vector3{0, 1.5f, 0}).Normalized());
    scene.rig->avoidCollisions = false;
    scene.runtime.Step(kFrame);
    ExpectNear(scene.CameraAt(), {0, 2.5f, -4});
}

TEST(FreeLookRig, WithoutAFollowTargetTheCameraStaysAndTheDumpSaysWhereItLooks) {
    RigScene scene;
    scene.runtime.Step(kFrame);
    scene.rig->follow = nullptr;
    scene.hero->transform.SetPosition({0, 0, 30});
    scene.runtime.Step(kFrame);
    ExpectNear(scene.CameraAt(), {0, 2.5f, -4});
    const nlohmann::ordered_json dump = DumpCamera(scene.runtime);
    EXPECT_EQ(dump["rig"], "FollowCamera");
    EXPECT_NEAR(dump["lookAt"][2].get<float>(), 30, 1e-3);
    EXPECT_NEAR(dump["position"][1].get<float>(), 2.5f, 1e-3);
    EXPECT_EQ(dump["fieldOfView"], 60);
    scene.camera->SetEnabled(false);
    EXPECT_TRUE(DumpCamera(scene.runtime).is_null());
}

TEST(FreeLookRig, LookInputWrapsTheHorizontalAxisAndHoldsTheVerticalOneInItsRange) {
    struct Case {
        float x, y;          // axis values before
        float turn, raise;   // look input
        float wantX, wantY;  // axis values after
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {0, 0.5f, 30, 0.2f, 30, 0.7f},
        {170, 0.5f, 20, 0, -170, 0.5f},  // past a half turn: the same direction, wrapped
        {-170, 0.5f, -20, 0, 170, 0.5f},
        {0, 0.9f, 0, 0.5f, 0, 1},        // pushed past the top orbit
        {0, 0.1f, 0, -0.5f, 0, 0},       // and past the bottom one
        {0, 7, 0, -0.1f, 0, 0.9f},       // an out-of-range value comes back at once
        {10, 0.5f, nan, nan, 10, 0.5f},  // bad input changes nothing
        {nan, nan, 5, 0.1f, 5, 0.6f},    // bad axis values start from the defaults
    };
    for (const Case& c : cases) {
        RigScene scene;
        scene.rig->xAxisValue = c.x;
        scene.rig->yAxisValue = c.y;
        scene.rig->AddToAxes(c.turn, c.raise);
        EXPECT_NEAR(scene.rig->xAxisValue, c.wantX, 1e-4f) << c.x << " + " << c.turn;
        EXPECT_NEAR(scene.rig->yAxisValue, c.wantY, 1e-4f) << c.y << " + " << c.raise;
    }
}

}  // namespace
}  // namespace Platform::CameraRig
