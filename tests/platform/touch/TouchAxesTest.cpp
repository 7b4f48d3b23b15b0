/*
 * Tests the readings of an on-screen stick and a drag pad under fingers, keys, mouse, game
 * controller and automated holds. Input is injected into a scene, the scene is stepped, and the
 * readings are taken from the controls service by name. The stick reports a position that lasts as
 * long as the thumb stays, while the pad reports the movement of one frame and falls back to zero.
 * Resting readings are compared with exact zero, since a small remainder would keep a character or
 * camera drifting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchButton.h"
#include "tests/platform/touch/TouchFixture.h"

namespace Platform::Touch::Testing {
namespace {

using Engine::Vector2;

// The scene has to be declared before the stick and the pad: members are initialised in the order
// of declaration, and both are created through it.
class TouchAxesTest : public ::testing::Test {
  protected:
    TouchScene scene;
    TouchStick* stick = scene.Add<TouchStick>("Joystick", {300, 300}, {300, 300});
    TouchPad* pad = scene.Add<TouchPad>("Touchpad", {1400, 500}, {800, 800});
};

TEST_F(TouchAxesTest, StickReadsTheThumbOverItsRadiusWithADeadZone) {
    struct Case {
        Vector2 thumb;
        Vector2 reading;
    };
    // Radius 100 pixels, dead zone 0.1.
    const Case cases[] = {
        {{300, 300}, {0, 0}},  {{305, 303}, {0, 0}}, {{350, 300}, {0.5f, 0}},
        {{300, 200}, {0, -1}}, {{300, 440}, {0, 1}}, {{380, 360}, {0.8f, 0.6f}},
    };
    // The offset from the middle is divided by the radius: 50 pixels give 0.5, and (80, 60) is
    // exactly 100 long and gives (0.8, 0.6). 140 pixels are held at 1. (5, 3) is about 5.8 long,
    // or 0.058, and falls in the dead zone. A thumb above the middle reads negative.
    for (const Case& c : cases) {
        scene.input.InjectPointerDown(c.thumb, 1);
        scene.Step(2);
        EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Horizontal), c.reading.x, 1e-4)
            << c.thumb.x << "," << c.thumb.y;
        EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Vertical), c.reading.y, 1e-4)
            << c.thumb.x << "," << c.thumb.y;
        scene.input.InjectPointerUp(c.thumb, 1);
        scene.Step(2);
        // Lifting the thumb must bring back exact zero, which also gives the next case a clean
        // start.
        EXPECT_EQ(scene.controls.GetAxes("Joystick"), (Vector2{0, 0}));
    }
}

TEST_F(TouchAxesTest, StickFollowsADraggingThumbAndRestsAtExactlyZero) {
    scene.input.InjectPointerDown({300, 300}, 1);
    // The press and the drag arrive before the same step; the reading follows the latest position,
    // 80 of 100 pixels.
    scene.input.InjectPointerMove({300, 380}, 1);
    scene.Step(2);
    EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Vertical), 0.8f, 1e-4);
    // One pixel off on both axes is about 0.014 of the radius, inside the dead zone, so the
    // reading is exactly zero and not merely small.
    scene.input.InjectPointerMove({301, 301}, 1);
    scene.Step(2);
    EXPECT_EQ(scene.controls.GetAxis("Joystick", ControlAxis::Horizontal), 0.0f);
    EXPECT_EQ(scene.controls.GetAxis("Joystick", ControlAxis::Vertical), 0.0f);
}

TEST_F(TouchAxesTest, KeysAndTheGameControllerDriveTheStick) {
    scene.controls.Bindings().Merge(
        R"({"Axes": [{"Control": "Joystick", "Left": ["A"], "Right": ["D"], "Down": ["S"],
                      "Up": ["W"], "GamepadStick": "Left"}]})",
        "test");
    scene.input.InjectKeyDown(Engine::Key::W);
    scene.Step();
    // The Up key reads +1, whereas a thumb above the middle of the stick reads negative on the
    // same axis.
    EXPECT_EQ(scene.controls.GetAxes("Joystick"), (Vector2{0, 1}));
    scene.input.InjectKeyDown(Engine::Key::D);
    scene.Step();
    // Two keys together would give (1, 1), which is longer than the stick can reach; scaled to
    // length 1, both axes read about 0.707, so diagonals are no faster.
    EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Horizontal), std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Vertical), std::sqrt(0.5f), 1e-5);
    // The keys are let go first, so that the reading below comes from the controller alone.
    scene.input.InjectKeyUp(Engine::Key::W);
    scene.input.InjectKeyUp(Engine::Key::D);
    scene.input.InjectGamepadAxis(Engine::GamepadAxis::LeftX, -0.6f);
    scene.Step();
    EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Horizontal), -0.6f, 1e-5);
    // A controller stick that drifts a little at rest still reads exactly 0.
    scene.input.InjectGamepadAxis(Engine::GamepadAxis::LeftX, 0.04f);
    scene.Step();
    EXPECT_EQ(scene.controls.GetAxes("Joystick"), (Vector2{0, 0}));
}

TEST_F(TouchAxesTest, PadReadsTheDragOfEachFrameAndZeroAtRest) {
    scene.input.InjectPointerDown({1400, 500}, 2);
    scene.Step(2);
    // Touching down is not a movement, wherever on the pad it happens.
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{0, 0}));
    scene.input.InjectPointerMove({1420, 490}, 2);
    scene.Step(2);
    // The pad reads a tenth of the dragged pixels: 20 to the right give 2 and 10 upwards give -1.
    EXPECT_NEAR(scene.controls.GetAxis("Touchpad", ControlAxis::Horizontal), 2.0f, 1e-5);
    EXPECT_NEAR(scene.controls.GetAxis("Touchpad", ControlAxis::Vertical), -1.0f, 1e-5);
    // The finger is still down but has not moved since the last frame, so the drag must not be
    // reported twice.
    scene.Step();
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{0, 0}));
}

TEST_F(TouchAxesTest, MouseLooksOnlyWhileItsKeyIsHeld) {
    scene.controls.Bindings().Merge(
        R"({"Axes": [{"Control": "Touchpad", "MouseLook": "MouseRight", "MouseScale": 0.5}]})",
        "test");
    // Sets a known starting place, so the next move is exactly 10 pixels. With the look key up,
    // that move must not turn the pad.
    scene.input.InjectPointerMove({100, 100});
    scene.Step();
    scene.input.InjectPointerMove({110, 100});
    scene.Step();
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{0, 0}));
    scene.input.InjectKeyDown(Engine::Key::MouseRight);
    scene.input.InjectPointerMove({110, 120});
    scene.Step();
    // 20 pixels times the bound scale of 0.5 gives 10. The 10 pixels moved before the key went
    // down are not added.
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{0, 10}));
}

TEST_F(TouchAxesTest, AGameControllerTurnsThePadButNotWhileItRests) {
    scene.controls.Bindings().Merge(
        R"({"Axes": [{"Control": "Touchpad", "GamepadStick": "Right", "GamepadScale": 2}]})",
        "test");
    scene.input.InjectGamepadAxis(Engine::GamepadAxis::RightX, 0.5f);
    scene.Step();
    // Half a deflection times the bound scale of 2 gives 1.
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{1, 0}));
    // Small offsets on both axes, as from a stick that does not centre well. They are taken as
    // rest before scaling, otherwise the pad would read (0.2, -0.16) and keep turning.
    scene.input.InjectGamepadAxis(Engine::GamepadAxis::RightX, 0.1f);
    scene.input.InjectGamepadAxis(Engine::GamepadAxis::RightY, -0.08f);
    scene.Step();
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{0, 0}));
}

TEST_F(TouchAxesTest, InactiveStickAndPadReadZero) {
    scene.controls.SetActive("Joystick", false);
    scene.input.InjectPointerDown({380, 300}, 1);
    scene.Step(2);
    EXPECT_EQ(scene.controls.GetAxes("Joystick"), (Vector2{0, 0}));
    // The finger went down while the stick was inactive and has not moved since. Once active, the
    // stick takes it up without a new press: 80 of 100 pixels give 0.8.
    scene.controls.SetActive("Joystick", true);
    scene.Step();
    EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Horizontal), 0.8f, 1e-4);
}

TEST_F(TouchAxesTest, AutomatedHoldsSlideTheStickAndSwipeThePad) {
    std::string error;
    ASSERT_TRUE(scene.controls.BeginAutomatedHold("Joystick", Vector2{0, 1}, error)) << error;
    scene.Step(10);
    // The hold is given as a reading, not as a screen position, and the stick must end up showing
    // that same reading.
    EXPECT_NEAR(scene.controls.GetAxis("Joystick", ControlAxis::Vertical), 1.0f, 1e-4);
    scene.controls.EndAutomatedHold();
    scene.Step(2);
    EXPECT_EQ(scene.controls.GetAxes("Joystick"), (Vector2{0, 0}));

    ASSERT_TRUE(scene.controls.BeginAutomatedHold("Touchpad", Vector2{0.5f, -0.25f}, error));
    // A pad reads zero when the finger rests, so the hold has to keep the finger moving; after
    // five frames the reading is still the one asked for.
    scene.Step(5);
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{0.5f, -0.25f}));
    scene.controls.EndAutomatedHold();
    scene.Step(2);
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{0, 0}));
    // Without a reading there is nothing to swipe by, so the hold is refused with an explanation
    // and does not begin.
    EXPECT_FALSE(scene.controls.BeginAutomatedHold("Touchpad", std::nullopt, error));
    EXPECT_EQ(error, "\"Touchpad\" is a pad: give it a reading with pad");
}

TEST_F(TouchAxesTest, AnAutomatedSwipeStartsOnAFreePartOfAPadWhoseMiddleIsCovered) {
    // The pad spans 1000..1800 by 100..900; a button over its middle takes fingers there.
    scene.Add<TouchButton>("Cover", {1400, 500}, {300, 300});
    std::string error;
    ASSERT_TRUE(scene.controls.BeginAutomatedHold("Touchpad", Vector2{1, 0}, error)) << error;
    scene.Step(2);
    EXPECT_EQ(scene.controls.GetAxes("Touchpad"), (Vector2{1, 0}));
    // Shows that the automated finger really started beside the button and did not press it on the
    // way.
    EXPECT_FALSE(scene.controls.GetAction("Cover", ActionEvent::Held));
    scene.controls.EndAutomatedHold();
    // A button is pressed in its middle only: a dot over it there refuses the hold.
    Engine::SceneObject* dot = scene.runtime.CreateObject("Dot", scene.canvas);
    // Only 20 pixels wide, so most of the button stays free, but it lies over the one point where
    // a button is pressed.
    dot->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {1400, 500}, {20, 20});
    dot->AddComponent<Engine::Picture>();
    EXPECT_FALSE(scene.controls.BeginAutomatedHold("Cover", std::nullopt, error));
    EXPECT_EQ(error, "Control \"Cover\" is covered by \"Dot\"");
    // A pad covered all over is refused, for the reason its middle gives.
    Engine::SceneObject* shield = scene.runtime.CreateObject("Shield", scene.canvas);
    // Reaches 50 pixels past the pad on each side, so no free starting point is left. The button
    // and the dot lie over the middle too, yet the error names the shield, which is what a finger
    // there would hit.
    shield->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {1400, 500}, {900, 900});
    shield->AddComponent<Engine::Picture>();
    EXPECT_FALSE(scene.controls.BeginAutomatedHold("Touchpad", Vector2{1, 0}, error));
    EXPECT_EQ(error, "Control \"Touchpad\" is covered by \"Shield\"");
}

}  // namespace
}  // namespace Platform::Touch::Testing
