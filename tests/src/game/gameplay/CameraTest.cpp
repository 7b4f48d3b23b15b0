// The camera rig's shake, field of view and follow pauses, the look pad's turning of the rig,
// the older look component, and slow motion, each in a small scene stepped by fixed frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camerarig/FreeLookRig.h"
#include "platform/touch/TouchAxes.h"
#include "src/game/gameplay/CameraRotation_Controller.h"
#include "src/game/gameplay/RigCameraLook.h"
#include "src/game/gameplay/RigShakeCamera.h"
#include "src/game/gameplay/TimeManager.h"
#include "src/kit/session/SaveData.h"
#include "tests/platform/touch/TouchFixture.h"

namespace {

using Engine::SceneObject;
using Platform::CameraRig::FreeLookRig;
using Platform::CameraRig::RigLevel;
using ZelvoInteractive::Ostrel::Controllers::SaveData;

// A tenth of a second a frame keeps the sums in the expectations short.
constexpr float kFrame = 0.1f;

// Members are initialised in the order they are declared, and MakeRig reads both hero and
// rigObject, so those two must stay above rig.
struct CameraScene : Platform::Touch::Testing::TouchScene {
    SceneObject* hero = runtime.CreateObject("Hero");
    SceneObject* rigObject = runtime.CreateObject("FollowCamera");
    FreeLookRig* rig = MakeRig();
    // HoldPad finds the pad by the name "Touchpad", so the two strings have to match.
    Platform::Touch::TouchPad* pad =
        Add<Platform::Touch::TouchPad>("Touchpad", {1400, 540}, {800, 800});

    // The save data is a global instance. Replacing it on the way in and on the way out keeps a
    // sensitivity set by one test from reaching the next.
    CameraScene() { SaveData::SetInstance(std::make_shared<SaveData>()); }
    ~CameraScene() { SaveData::SetInstance(std::make_shared<SaveData>()); }

    FreeLookRig* MakeRig() {
        auto* made = rigObject->AddComponent<FreeLookRig>();
        made->follow = hero;
        return made;
    }

    void Frames(int count) {
        for (int n = 0; n < count; ++n)
            runtime.Step(kFrame);
    }

    // The look pad held as a steady swipe reading `axes` every frame.
    void HoldPad(Engine::Vector2 axes) {
        std::string error;
        // A failed ASSERT returns from this helper but not from the calling test, which then runs
        // on without a held pad.
        ASSERT_TRUE(controls.BeginAutomatedHold("Touchpad", axes, error)) << error;
    }

    // Gathers the three sub-rigs into one vector, so a single comparison with All() catches a
    // level that was missed.
    std::vector<float> Gains() {
        return {rig->Noise(RigLevel::Top).amplitudeGain, rig->Noise(RigLevel::Middle).amplitudeGain,
                rig->Noise(RigLevel::Bottom).amplitudeGain};
    }
};

std::vector<float> All(float gain) {
    return {gain, gain, gain};
}

// ---- RigShakeCamera -------------------------------------------------------------------------

TEST(RigShakeCamera, PublishesItselfFindsItsRigAndStartsAtTheDefaultFieldOfView) {
    CameraScene scene;
    auto* shake = scene.rigObject->AddComponent<RigShakeCamera>();
    // No frame has been stepped, so the instance, the rig and the target of 60 must be in place as
    // soon as AddComponent returns.
    EXPECT_EQ(RigShakeCamera::Instance(), shake);
    EXPECT_EQ(shake->rig.Get(), scene.rig);
    EXPECT_FLOAT_EQ(shake->targetFOV, 60);
}

TEST(RigShakeCamera, AShakeSetsEverySubRigsGainUntilItsTimeRunsOutAndANewOneReplacesIt) {
    struct Shake {
        int atFrame;
        float intensity, time;
    };
    struct Case {
        const char* what;
        std::vector<Shake> shakes;
        // The gain of every sub-rig after each number of frames.
        std::vector<std::pair<int, float>> gains;
    };
    // Checks stay a frame clear of each timed end, where summed tenths could round either way. The
    // blow lasts 0.5 s, so it is read at frames 4 and 6, not 5. In the second row the new shake
    // starts at frame 2 and lasts 1 s, so it holds at 11 and is gone at 13, while the first would
    // have ended at frame 5.
    const Case cases[] = {
        {"a blow", {{0, 0.5f, 0.5f}}, {{1, 0.5f}, {4, 0.5f}, {6, 0}, {20, 0}}},
        {"a later shake replaces a running one, with its own length from its own start",
         {{0, 0.5f, 0.5f}, {2, 1, 1}},
         {{1, 0.5f}, {3, 1}, {7, 1}, {11, 1}, {13, 0}}},
        {"a weaker shake replaces a stronger one",
         {{0, 1, 1}, {2, 0.2f, 0.3f}},
         {{3, 0.2f}, {6, 0}}},
        {"a shake given no time ends at the next frame", {{0, 1, 0}}, {{1, 0}}},
    };
    for (const Case& c : cases) {
        CameraScene scene;
        auto* shake = scene.rigObject->AddComponent<RigShakeCamera>();
        int frame = 0;
        size_t next = 0;
        for (const auto& [atFrame, gain] : c.gains) {
            // The frame counter runs on from one expectation to the next, so the frame numbers in
            // a row must ascend.
            while (frame < atFrame) {
                // A shake is sent before the step that follows its frame number, and next is not
                // reset within a row, so none is sent twice. Shakes must therefore be listed by
                // ascending frame.
                for (; next < c.shakes.size() && c.shakes[next].atFrame == frame; ++next)
                    shake->ShakeCamera(c.shakes[next].intensity, c.shakes[next].time);
                scene.Frames(1);
                ++frame;
            }
            EXPECT_EQ(scene.Gains(), All(gain)) << c.what << ", after " << frame << " frames";
        }
    }
}

TEST(RigShakeCamera, AShakeRunsOnGameTime) {
    CameraScene scene;
    auto* shake = scene.rigObject->AddComponent<RigShakeCamera>();
    // At half speed a step of 0.1 s counts as 0.05 s. The half-second shake thus outlasts nine
    // steps and is over after eleven (0.55 s), where unscaled time would have ended it after about
    // five.
    scene.runtime.GetTime().timeScale = 0.5f;
    shake->ShakeCamera(1, 0.5f);
    scene.Frames(9);  // 0.45 s of game time
    EXPECT_EQ(scene.Gains(), All(1));
    scene.Frames(2);
    EXPECT_EQ(scene.Gains(), All(0));
}

TEST(RigShakeCamera, TheFieldOfViewEasesTowardsItsTargetByTheFrameTime) {
    CameraScene scene;
    auto* shake = scene.rigObject->AddComponent<RigShakeCamera>();
    // The rig starts at 60 and covers a tenth of the remaining gap per frame: 60 - 3 = 57, then 57
    // - 2.7 = 54.3. The gap shrinks but is not closed in one go, hence the 100 frames and the
    // looser tolerance below.
    shake->SetFOV(30);
    scene.Frames(1);
    EXPECT_NEAR(scene.rig->fieldOfView, 57, 1e-3f);  // a tenth of the way
    scene.Frames(1);
    EXPECT_NEAR(scene.rig->fieldOfView, 54.3f, 1e-3f);
    scene.Frames(100);
    EXPECT_NEAR(scene.rig->fieldOfView, 30, 0.01f);
    shake->ResetFOV();
    scene.Frames(1);
    EXPECT_NEAR(scene.rig->fieldOfView, 33, 0.01f);
    scene.Frames(100);
    EXPECT_NEAR(scene.rig->fieldOfView, 60, 0.01f);
}

TEST(RigShakeCamera, AnAuthoredDefaultFieldOfViewIsWhereTheRigSettles) {
    CameraScene scene;
    // Construct lets the default be set before the component starts, so the target is taken from
    // 45 and not from the usual 60.
    scene.runtime.Construct(
        [&] { scene.rigObject->AddComponent<RigShakeCamera>()->defaultFOV = 45; });
    EXPECT_FLOAT_EQ(RigShakeCamera::Instance()->targetFOV, 45);
    scene.Frames(150);
    EXPECT_NEAR(scene.rig->fieldOfView, 45, 0.01f);
}

TEST(RigShakeCamera, AFollowPauseLetsGoOfTheHeroAndFollowsThePlayerAgainAfterItsTime) {
    CameraScene scene;
    auto* shake = scene.rigObject->AddComponent<RigShakeCamera>();
    SceneObject* player = scene.runtime.CreateObject("Player");
    // The player is a different object from the hero the rig followed at first, so the last check
    // can tell which of the two it goes back to.
    shake->player = player;
    shake->StopCameraFollow(1);
    EXPECT_FALSE(scene.rig->follow);
    scene.Frames(9);
    EXPECT_FALSE(scene.rig->follow);
    scene.Frames(2);
    EXPECT_EQ(scene.rig->follow.Get(), player);
}

TEST(RigShakeCamera, WithoutAnAuthoredPlayerTheRigFollowsAgainWhatItFollowedBefore) {
    CameraScene scene;
    auto* shake = scene.rigObject->AddComponent<RigShakeCamera>();
    shake->StopCameraFollow(1);
    scene.Frames(5);
    // A second pause during the first keeps the hero, not the empty target, to go back to.
    shake->StopCameraFollow(1);
    // This ends at 1.1 s, past the first pause's end at 1.0 s but before the second's at 1.5 s, so
    // the second pause does not prolong the first.
    scene.Frames(6);
    EXPECT_EQ(scene.rig->follow.Get(), scene.hero);
}

TEST(RigShakeCamera, APauseWhoseShakeIsGoneEndsNothingAndTouchesNothing) {
    CameraScene scene;
    auto* shake = scene.rigObject->AddComponent<RigShakeCamera>();
    shake->StopCameraFollow(0.5f);
    // Just the component is destroyed; the rig lives on and can still be inspected. The second
    // stepped afterwards is twice the pause, so its end has passed without follow being restored.
    scene.runtime.DestroyNow(shake);
    scene.Frames(10);
    EXPECT_FALSE(scene.rig->follow);
    EXPECT_EQ(RigShakeCamera::Instance(), nullptr);
}

TEST(RigShakeCamera, WithoutARigEveryRequestDoesNothing) {
    Engine::Runtime runtime;
    auto* shake = runtime.CreateObject("NoRig")->AddComponent<RigShakeCamera>();
    shake->ShakeCamera(1, 1);
    shake->SetFOV(20);
    shake->StopCameraFollow(1);
    // Two seconds cover the ends of both the one-second shake and the one-second pause, which must
    // cope with the empty rig as well.
    for (int n = 0; n < 20; ++n)
        runtime.Step(kFrame);
    EXPECT_FALSE(shake->rig);
}

// ---- RigCameraLook --------------------------------------------------------------------------

TEST(RigCameraLook, ThePadTurnsTheRigAtTheChosenSensitivity) {
    struct Case {
        float sensitivity;
        Engine::Vector2 reading;
        // The y axis starts at 0.5. Row two ends at 0.5 + 0.4 × 0.5 × 2 × 0.1 = 0.54, row three at
        // 0.5 - 1 × 0.5 × 0.5 × 0.1 = 0.475.
        float x, y;  // axis values after one frame
    };
    // XLookSpeed 100, YLookSpeed 0.5: reading × speed × sensitivity × 0.1 s.
    const Case cases[] = {
        {1, {1, 0}, 10, 0.5f},
        {2, {1, 0.4f}, 20, 0.54f},
        {0.5f, {-2, -1}, -10, 0.475f},
        {0, {3, 3}, 0, 0.5f},
    };
    for (const Case& c : cases) {
        CameraScene scene;
        // Has to follow the scene's construction, which installs a new SaveData and would discard
        // an earlier value.
        SaveData::Instance()->sensitivitySpeed = c.sensitivity;
        auto* look = scene.rigObject->AddComponent<RigCameraLook>();
        look->XLookSpeed = 100;
        look->YLookSpeed = 0.5f;
        scene.HoldPad(c.reading);
        scene.Frames(1);
        EXPECT_NEAR(scene.rig->xAxisValue, c.x, 1e-3f) << c.sensitivity;
        EXPECT_NEAR(scene.rig->yAxisValue, c.y, 1e-3f) << c.sensitivity;
    }
}

TEST(RigCameraLook, ASwipeKeepsTurningAndTheOrbitStopsAtTheTop) {
    CameraScene scene;
    auto* look = scene.rigObject->AddComponent<RigCameraLook>();
    look->XLookSpeed = 300;
    look->YLookSpeed = 1;
    scene.HoldPad({1, 1});
    scene.Frames(10);  // 300 degrees, and the orbit up from the middle by 1
    // The x axis wraps, so 300 degrees reads as -60. The y axis clamps: 0.5 + 1 would be 1.5 but
    // stops at 1.
    EXPECT_NEAR(scene.rig->xAxisValue, -60, 1e-2f);
    EXPECT_FLOAT_EQ(scene.rig->yAxisValue, 1);
    scene.controls.EndAutomatedHold();
    scene.HoldPad({0, -1});
    scene.Frames(1);
    // One step down from the limit gives 0.9 at once, which shows the excess above 1 was dropped
    // and not stored.
    EXPECT_NEAR(scene.rig->yAxisValue, 0.9f, 1e-4f);
}

TEST(RigCameraLook, AHiddenPadTurnsNothing) {
    CameraScene scene;
    auto* look = scene.rigObject->AddComponent<RigCameraLook>();
    look->XLookSpeed = 100;
    scene.HoldPad({1, 1});
    // The hold begins while the pad is active and is still on when the pad is hidden, so hiding
    // alone has to silence it. Both axes keep their starting values.
    scene.pad->GetSceneObject().SetActive(false);
    scene.Frames(3);
    EXPECT_FLOAT_EQ(scene.rig->xAxisValue, 0);
    EXPECT_FLOAT_EQ(scene.rig->yAxisValue, 0.5f);
}

// ---- CameraRotation_Controller --------------------------------------------------------------

TEST(CameraRotationController, ThePadTurnsItsObjectAboutItsOwnAxesWithoutLimit) {
    CameraScene scene;
    SceneObject* holder = scene.runtime.CreateObject("CameraHolder");
    // A yaw of 70 gives the start something to straighten; an unturned hero would pass the check
    // below regardless.
    scene.hero->transform.SetEulerAngles({0, 70, 0});
    auto* rotation = holder->AddComponent<CameraRotation_Controller>();
    rotation->player = scene.hero;
    scene.HoldPad({2, 0});
    scene.Frames(1);  // the start straightens the hero; the first update turns 6 degrees
    EXPECT_NEAR(
        Engine::Quaternion::Angle(scene.hero->transform.Rotation(), Engine::Quaternion::Identity()),
        0, 1e-3f);
    EXPECT_FLOAT_EQ(rotation->touchInputX, 2);
    // A reading of 2 gives 6 degrees in 0.1 s, or 30 degrees per second for each unit; the reading
    // of 10 below then gives 30 degrees a frame.
    EXPECT_NEAR(holder->transform.EulerAngles().y, 6, 1e-3f);
    scene.controls.EndAutomatedHold();
    scene.HoldPad({0, 10});
    scene.Frames(4);  // 120 degrees of pitch: no limit
    // Directions are compared instead of Euler angles, since a pitch beyond 90 degrees can be read
    // back as a different set of angles. The expected product keeps the 6 degrees of yaw and
    // pitches about the turned object's own x axis.
    const Engine::Vector3 forward = holder->transform.Forward();
    const Engine::Quaternion expected =
        Engine::Quaternion::Euler(0, 6, 0) * Engine::Quaternion::Euler(120, 0, 0);
    EXPECT_NEAR((forward - expected * Engine::Vector3::Forward()).Magnitude(), 0, 1e-3f);
}

TEST(CameraRotationController, PlayerCameraRotationLevelsTheHeroAndItsObjectAtAYaw) {
    CameraScene scene;
    SceneObject* holder = scene.runtime.CreateObject("CameraHolder");
    // Pitch and roll start away from zero, so replacing the yaw alone would not pass.
    holder->transform.SetEulerAngles({30, 10, 5});
    auto* rotation = holder->AddComponent<CameraRotation_Controller>();
    rotation->player = scene.hero;
    rotation->PlayerCameraRotation(90);
    const Engine::Quaternion level = Engine::Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Engine::Quaternion::Angle(holder->transform.Rotation(), level), 0, 1e-3f);
    EXPECT_NEAR(Engine::Quaternion::Angle(scene.hero->transform.Rotation(), level), 0, 1e-3f);
}

TEST(CameraRotationController, WithoutAHeroThePadTurnsNothing) {
    CameraScene scene;
    SceneObject* holder = scene.runtime.CreateObject("CameraHolder");
    auto* rotation = holder->AddComponent<CameraRotation_Controller>();
    // The player field is left unset. Three frames of a held pad must leave the holder at
    // identity, although the direct call below still works.
    scene.HoldPad({2, 2});
    scene.Frames(3);
    EXPECT_NEAR(
        Engine::Quaternion::Angle(holder->transform.Rotation(), Engine::Quaternion::Identity()), 0,
        1e-3f);
    rotation->PlayerCameraRotation(45);  // still turns its own object
    EXPECT_NEAR(holder->transform.EulerAngles().y, 45, 1e-3f);
}

// ---- TimeManager ----------------------------------------------------------------------------

TEST(TimeManager, SlowMotionDropsTheTimeScaleAndThePhysicsStepAndBothClimbBack) {
    Engine::Runtime runtime;
    auto* time = runtime.CreateObject("TimeManager")->AddComponent<TimeManager>();
    EXPECT_EQ(TimeManager::Instance(), time);
    Engine::Time& clock = runtime.GetTime();
    time->DoSlowMotion();
    // The physics step shrinks with the time scale, 0.02 × 0.05 = 0.001, so physics keeps its
    // number of steps per real second.
    EXPECT_FLOAT_EQ(clock.timeScale, 0.05f);
    EXPECT_NEAR(clock.fixedDeltaTime, 0.001f, 1e-7f);
    // 0.5 per real second with the default length: 0.05 more each tenth of a second.
    runtime.Step(kFrame);
    // The climb counts real time: on game time, at a scale of 0.05, this frame would have added
    // 0.0025 and not 0.05.
    EXPECT_NEAR(clock.timeScale, 0.1f, 1e-5f);
    EXPECT_NEAR(clock.fixedDeltaTime, 0.002f, 1e-6f);
    for (int n = 0; n < 8; ++n)
        runtime.Step(kFrame);
    EXPECT_NEAR(clock.timeScale, 0.5f, 1e-4f);
    EXPECT_NEAR(clock.fixedDeltaTime, 0.01f, 1e-5f);
    // Twenty frames in all would carry the scale to 1.05, so this also checks that it stops at 1
    // and the step at 0.02.
    for (int n = 0; n < 11; ++n)
        runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(clock.timeScale, 1);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime, 0.02f);
}

TEST(TimeManager, TheClimbLiftsAnyLoweredTimeScaleAndLeavesOthersPhysicsStepAlone) {
    struct Case {
        float from;
        int frames;
        float to;
    };
    // At 0.05 a frame, 0.1 rises to 0.3 in four frames and 0.5 to 0.75 in five; twenty frames
    // would overshoot and stop at 1. The last row shows that a scale of 0 is lifted too, so a
    // clock stopped this way does not stay stopped beside a TimeManager.
    const Case cases[] = {
        {0.1f, 4, 0.3f}, {0.5f, 5, 0.75f}, {0.5f, 20, 1}, {1, 3, 1}, {0, 1, 0.05f}};
    for (const Case& c : cases) {
        Engine::Runtime runtime;
        runtime.CreateObject("TimeManager")->AddComponent<TimeManager>();
        // DoSlowMotion is not called here, so the component has no step of its own to restore and
        // must leave this one as it is.
        runtime.GetTime().fixedDeltaTime = 0.01f;
        runtime.GetTime().timeScale = c.from;
        for (int n = 0; n < c.frames; ++n)
            runtime.Step(kFrame);
        EXPECT_NEAR(runtime.GetTime().timeScale, c.to, 1e-4f) << c.from << " " << c.frames;
        EXPECT_FLOAT_EQ(runtime.GetTime().fixedDeltaTime, 0.01f);
    }
}

TEST(TimeManager, SlowMotionComesBackToTheStepItFoundAlsoWhenRepeated) {
    Engine::Runtime runtime;
    auto* time = runtime.CreateObject("TimeManager")->AddComponent<TimeManager>();
    runtime.GetTime().fixedDeltaTime = 0.0125f;
    time->DoSlowMotion();
    runtime.Step(kFrame);
    // By now the step is about 0.00125. Taking that as the one to return to would leave physics at
    // a tenth of its proper step, so the 0.0125 found by the first call has to be kept.
    time->DoSlowMotion();  // again, while the first still recovers
    for (int n = 0; n < 25; ++n)
        runtime.Step(kFrame);
    EXPECT_FLOAT_EQ(runtime.GetTime().timeScale, 1);
    EXPECT_FLOAT_EQ(runtime.GetTime().fixedDeltaTime, 0.0125f);
}

TEST(TimeManager, AnAuthoredFactorAndLengthSetTheDropAndTheClimb) {
    struct Case {
        float factor, length;
        int frames;
        float scale;
    };
    // The climb per real second is 1 / length: one frame at length 1 adds 0.1, and four frames at
    // length 4 add the same. A length of 0 recovers fully in one frame, and a factor of 0 starts
    // from a standstill and reaches 0.1 / 2 = 0.05.
    const Case cases[] = {
        {0.2f, 1, 1, 0.3f}, {0.2f, 4, 4, 0.3f}, {0.2f, 0, 1, 1}, {0, 2, 1, 0.05f}};
    for (const Case& c : cases) {
        Engine::Runtime runtime;
        auto* time = runtime.CreateObject("TimeManager")->AddComponent<TimeManager>();
        time->slowdownFactor = c.factor;
        time->slowdownLength = c.length;
        time->DoSlowMotion();
        // Matters for the row with factor 0, where scaling the step by the factor alone would give
        // a physics step of zero.
        EXPECT_GT(runtime.GetTime().fixedDeltaTime, 0);
        for (int n = 0; n < c.frames; ++n)
            runtime.Step(kFrame);
        EXPECT_NEAR(runtime.GetTime().timeScale, c.scale, 1e-4f) << c.factor << " " << c.length;
    }
}

}  // namespace
