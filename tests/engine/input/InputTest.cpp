/*
 * Drives the input state with injected events and frame steps, without a window or a device.
 * Injected events queue until runtime.Step starts the next frame; down and up answers then hold
 * for that one frame, while held answers last until the release. A query made before the step
 * still sees the previous frame. The fixture is built anew for each of its tests, so a key left
 * held in one does not carry over to another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace Engine::Testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
  protected:
    Runtime runtime;
    // Must stay below runtime: members initialise in declaration order, and this reference is
    // taken from it.
    Input& input = runtime.Service<Input>();
};

TEST_F(InputTest, KeyGoesDownIsHeldAndGoesUpFrameByFrame) {
    input.InjectKeyDown(Key::W);
    EXPECT_FALSE(input.GetKey(Key::W));  // injected events wait for the next frame
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::W));
    runtime.Step(kFrame);
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::W));
    input.InjectKeyUp(Key::W);
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetKeyUp(Key::W));
    EXPECT_FALSE(input.GetKey(Key::W));
    runtime.Step(kFrame);
    EXPECT_FALSE(input.GetKeyUp(Key::W));
}

TEST(InputOrder, ThereFromTheStartAndEventsTheWindowPumpsCountInTheirFrame) {
    Runtime runtime;
    Input* input = runtime.FindService<Input>();
    // An ASSERT rather than an EXPECT, because the hook and the last check dereference the
    // pointer.
    ASSERT_TRUE(input) << "made when the runtime starts, not on first use";
    // The window attaches once the runtime and its input exist, as the display does; the
    // events it pumps still reach the input state of the same frame.
    runtime.AddPhaseHook(FramePhase::Input, EngineService::Window,
                         [input] { input->InjectKeyDown(Key::W); });
    // The hook injects the press from inside this very step. Input must therefore take up its
    // queue after the window's turn in the phase, or the press would show one frame late.
    runtime.Step(kFrame);
    EXPECT_TRUE(input->GetKeyDown(Key::W));
}

TEST_F(InputTest, TapIsHeldForExactlyOneFrame) {
    // A tap queues a press and a release together. The release is held over to the second frame,
    // because code that polls GetKey once a frame would otherwise miss the key altogether.
    input.InjectKeyTap(Key::Space);
    input.InjectKeyDown(Key::A);  // behind the release: waits with it
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::A));
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::A));
}

TEST_F(InputTest, RepeatedPressAndStrayReleaseChangeNothing) {
    input.InjectKeyDown(Key::D);
    runtime.Step(kFrame);
    // The key is already down, so a second press makes no new down edge and GetKeyDown stays
    // false.
    input.InjectKeyDown(Key::D);  // keyboard repeat
    input.InjectKeyUp(Key::S);    // never pressed
    runtime.Step(kFrame);
    EXPECT_FALSE(input.GetKeyDown(Key::D));
    EXPECT_TRUE(input.GetKey(Key::D));
    EXPECT_FALSE(input.GetKeyUp(Key::S));
}

TEST_F(InputTest, VirtualButtonFollowsAnyOfItsKeys) {
    input.InjectKeyDown(Key::LeftControl);
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // Two keys now hold Fire1. The button goes up only with the last of them, so releasing one of
    // the two must not report GetButtonUp.
    input.InjectKeyDown(Key::MouseLeft);
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetButton("Fire1"));
    input.InjectKeyUp(Key::LeftControl);
    runtime.Step(kFrame);
    EXPECT_FALSE(input.GetButtonUp("Fire1"));  // the mouse button still holds it
    EXPECT_TRUE(input.GetButton("Fire1"));
    input.InjectKeyUp(Key::MouseLeft);
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_FALSE(input.GetButton("Fire1"));
}

TEST_F(InputTest, ButtonsCanBeRemappedAndUnknownOnesWarnOnce) {
    // The new list replaces the old one instead of adding to it, so LeftControl, which drives
    // Fire1 by default, no longer does.
    input.SetButtonKeys("Fire1", {Key::J});
    input.InjectKeyDown(Key::LeftControl);
    runtime.Step(kFrame);
    EXPECT_FALSE(input.GetButton("Fire1"));
    input.InjectKeyDown(Key::J);
    runtime.Step(kFrame);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));

    LogCapture log;
    // Two different queries on the same unknown name share one warning; otherwise a name polled
    // each frame would flood the log.
    EXPECT_FALSE(input.GetButton("Fire9"));
    EXPECT_FALSE(input.GetButtonDown("Fire9"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no virtual button named \"Fire9\""), 1);
}

TEST_F(InputTest, PointerPressMoveAndLift) {
    // Both events land in one frame. The list keeps them in order, while the position shows only
    // the last, (120, 210).
    input.InjectPointerDown({100, 200});
    input.InjectPointerMove({120, 210});
    runtime.Step(kFrame);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vector2{120, 210}));
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Down);
    input.InjectPointerUp({130, 215});
    runtime.Step(kFrame);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    runtime.Step(kFrame);
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_EQ(input.PointerPosition(), (Vector2{130, 215}));  // the mouse stays where it was
}

TEST_F(InputTest, QuickTouchIsHeldForOneFrameAndThenForgotten) {
    input.InjectPointerDown({10, 10}, 2);
    // The lift arrives in the same frame as the press and is put off by one frame, as with a key
    // tap.
    input.InjectPointerUp({10, 10}, 2);
    runtime.Step(kFrame);
    EXPECT_TRUE(input.PointerHeld(2));
    runtime.Step(kFrame);
    EXPECT_TRUE(input.PointerUp(2));
    runtime.Step(kFrame);
    EXPECT_FALSE(input.PointerUp(2));
    // A pointer other than 0 loses its position in the frame after its lift, whereas pointer 0
    // keeps its last one.
    EXPECT_EQ(input.PointerPosition(2), (Vector2{}));
}

TEST_F(InputTest, GamepadAxesWaitForTheFrameClampAndKeepTheirValue) {
    input.InjectGamepadAxis(GamepadAxis::LeftY, 0.5f);
    input.InjectGamepadAxis(GamepadAxis::RightX, 7);
    // Clamping brings 7 down to 1, but a NaN has no nearest valid value, so it is dropped and the
    // axis stays at 0.
    input.InjectGamepadAxis(GamepadAxis::LeftX, std::nanf(""));
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0);
    runtime.Step(kFrame);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0.5f);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::RightX), 1);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0);
    runtime.Step(kFrame);
    // An axis is a level, not an edge: with no new event its value carries over to later frames.
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 0.5f);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::Count), 0);
}

TEST(KeyNames, RoundTripAndIgnoreCase) {
    // Walks the whole enum, so a key added without a name of its own fails here.
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("leftshift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("7"), Key::Digit7);
    EXPECT_EQ(KeyFromName("Hyper"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
}

}  // namespace
}  // namespace Engine::Testing
