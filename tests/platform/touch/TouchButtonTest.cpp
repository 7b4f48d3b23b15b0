/*
 * Puts fingers and keys on one on-screen button and checks what the touch controls report for it,
 * frame by frame. A test feeds input in, steps the runtime, then reads the button's events by name
 * through the shared controls service, so the number of steps between input and reading is part of
 * what is tested. A finger sent through the input service shows after two steps, while a bound key
 * shows after one. The fixture builds a new scene for each test, so no finger, key binding or
 * active flag carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/interface/InterfaceSystem.h"
#include "platform/touch/TouchButton.h"
#include "tests/platform/touch/TouchFixture.h"

namespace Platform::Touch::Testing {
namespace {

using Engine::Vector2;

// The four answers for one frame, compared as a whole, so an event that fires when it should not
// fails a test just as a missing one does.
struct Events {
    bool down, held, up, click;
    bool operator==(const Events&) const = default;
};

Events Read(const TouchControls& controls, const char* name) {
    return {controls.GetAction(name, ActionEvent::Down),
            controls.GetAction(name, ActionEvent::Held), controls.GetAction(name, ActionEvent::Up),
            controls.GetAction(name, ActionEvent::Click)};
}

class TouchButtonTest : public ::testing::Test {
  protected:
    TouchScene scene;
    // The scene has to be declared above this line, because members are initialised in order and
    // the button is created inside it. With the default size of 200 by 200 the button covers 200
    // to 400 on both axes.
    TouchButton* button = scene.Add<TouchButton>("SwordAttack", {300, 300});
    const Vector2 onButton{300, 300};
};

TEST_F(TouchButtonTest, FingerGoesDownIsHeldGoesUpAndClicksOnce) {
    scene.input.InjectPointerDown(onButton, 1);
    // The finger is routed in this frame's interface phase; the button reports it from the
    // start of the next frame.
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{false, false, false, false}));
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{true, true, false, false}));
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{false, true, false, false}));
    scene.input.InjectPointerUp(onButton, 1);
    // Lifting takes the same two frames as pressing: one to route the finger, one for the button
    // to report it.
    scene.Step(2);
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{false, false, true, true}));
    int clicks = 0;
    // Up and Click last a single frame, so five more frames must add nothing to the count.
    for (int i = 0; i < 5; ++i) {
        scene.Step();
        clicks += scene.controls.GetAction("SwordAttack", ActionEvent::Click);
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchButtonTest, TapWithinOneFrameIsHeldForAFrameThenClicks) {
    auto& interface = scene.runtime.Service<Engine::InterfaceSystem>();
    // Going straight to the interface system puts both the press and the lift in before the frame
    // begins, so the first step already reports the press. The lift has to wait a frame, otherwise
    // Down and Up would fall together and game code polling Held would miss the tap.
    interface.PointerDown(7, onButton);
    interface.PointerUp(7, onButton);
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{true, true, false, false}));
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{false, false, true, true}));
}

TEST_F(TouchButtonTest, LiftingElsewhereGoesUpWithoutAClick) {
    scene.input.InjectPointerDown(onButton, 1);
    scene.Step(2);
    // This point is far outside the button's 200 to 400 square, so the lift still ends the press
    // with Up but earns no Click.
    scene.input.InjectPointerMove({1500, 900}, 1);
    scene.input.InjectPointerUp({1500, 900}, 1);
    scene.Step(2);
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{false, false, true, false}));
}

TEST_F(TouchButtonTest, BoundKeyPressesAndClicksOnRelease) {
    // The key is bound while the scene is running, and its presses are read under the button's own
    // name, just like a finger's.
    scene.controls.Bindings().Merge(R"({"Buttons": [{"Control": "SwordAttack", "Keys": ["J"]}]})",
                                    "test");
    scene.input.InjectKeyDown(Engine::Key::J);
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{true, true, false, false}));
    scene.input.InjectKeyUp(Engine::Key::J);
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{false, false, true, true}));
}

TEST_F(TouchButtonTest, InactiveButtonReportsNothingAndStartsCleanWhenActiveAgain) {
    scene.controls.Bindings().Merge(R"({"Buttons": [{"Control": "SwordAttack", "Keys": ["J"]}]})",
                                    "test");
    scene.controls.SetActive("SwordAttack", false);
    EXPECT_FALSE(scene.controls.IsActive("SwordAttack"));
    std::vector<Events> seen;
    scene.input.InjectPointerDown(onButton, 1);
    scene.input.InjectKeyDown(Engine::Key::J);
    // Three frames are one more than a finger needs to show up, so a press that leaked through
    // would be seen here. The same holds for the lift below.
    for (int i = 0; i < 3; ++i) {
        scene.Step();
        seen.push_back(Read(scene.controls, "SwordAttack"));
    }
    scene.input.InjectPointerUp(onButton, 1);
    scene.input.InjectKeyUp(Engine::Key::J);
    for (int i = 0; i < 3; ++i) {
        scene.Step();
        seen.push_back(Read(scene.controls, "SwordAttack"));
    }
    for (const Events& events : seen)
        EXPECT_EQ(events, (Events{false, false, false, false}));

    // The click that was lifted while inactive does not arrive late.
    scene.controls.SetActive("SwordAttack", true);
    scene.Step();
    EXPECT_EQ(Read(scene.controls, "SwordAttack"), (Events{false, false, false, false}));
    // A tap holds both the key's press and its release, and Down must still be seen in the next
    // frame.
    scene.input.InjectKeyTap(Engine::Key::J);
    scene.Step();
    EXPECT_TRUE(scene.controls.GetAction("SwordAttack", ActionEvent::Down));
}

TEST_F(TouchButtonTest, HiddenAndUnknownButtonsReadAsNothing) {
    scene.input.InjectPointerDown(onButton, 1);
    scene.Step(2);
    // Without this the checks below could pass simply because the finger never reached the button.
    ASSERT_TRUE(scene.controls.GetAction("SwordAttack", ActionEvent::Held));
    button->GetSceneObject().SetActive(false);
    // No step comes between hiding and reading: a hidden button has to read as nothing at once,
    // even with its finger still down.
    EXPECT_FALSE(scene.controls.GetAction("SwordAttack", ActionEvent::Held));
    EXPECT_EQ(scene.controls.Find("SwordAttack"), nullptr);
    EXPECT_FALSE(scene.controls.GetAction("NoSuchButton", ActionEvent::Down));
    EXPECT_EQ(scene.controls.GetAxis("NoSuchPad", ControlAxis::Horizontal), 0);
    // Shown again, it starts from nothing rather than from the finger it lost.
    button->GetSceneObject().SetActive(true);
    scene.Step();
    EXPECT_FALSE(scene.controls.GetAction("SwordAttack", ActionEvent::Held));
}

TEST_F(TouchButtonTest, TouchAcceptanceOffLetsFingersThrough) {
    button->SetTouchAcceptance(false);
    EXPECT_FALSE(button->TouchAcceptance());
    scene.input.InjectPointerDown(onButton, 1);
    scene.Step(2);
    EXPECT_FALSE(scene.controls.GetAction("SwordAttack", ActionEvent::Held));
    // The first finger is lifted before acceptance returns, so the hold checked at the end can
    // come only from the new press.
    scene.input.InjectPointerUp(onButton, 1);
    scene.Step(2);
    button->SetTouchAcceptance(true);
    scene.input.InjectPointerDown(onButton, 1);
    scene.Step(2);
    EXPECT_TRUE(scene.controls.GetAction("SwordAttack", ActionEvent::Held));
}

TEST_F(TouchButtonTest, AutomatedHoldPressesThroughTheRoutingAndClicksWhenItEnds) {
    std::string error;
    ASSERT_TRUE(scene.controls.BeginAutomatedHold("SwordAttack", std::nullopt, error)) << error;
    // Half a second of frames with no further calls: the hold lasts until it is ended.
    scene.Step(30);
    EXPECT_TRUE(scene.controls.GetAction("SwordAttack", ActionEvent::Held));
    scene.controls.EndAutomatedHold();
    scene.Step();
    EXPECT_TRUE(scene.controls.GetAction("SwordAttack", ActionEvent::Click));

    // A direction makes sense for a control with axes only, so giving one to a button is refused
    // with a reason.
    EXPECT_FALSE(scene.controls.BeginAutomatedHold("SwordAttack", Vector2{0, 1}, error));
    EXPECT_EQ(error, "\"SwordAttack\" is a button: hold it, it has no axes");
    EXPECT_FALSE(scene.controls.BeginAutomatedHold("Missing", std::nullopt, error));
    EXPECT_EQ(error, "There is no touch control named \"Missing\" on screen");
    // A picture laid over the button takes the finger: the hold is refused, not misplaced.
    Engine::SceneObject* cover = scene.runtime.CreateObject("Cover", scene.canvas);
    // The cover spans 100 to 500 on both axes, which takes in the whole button and so also the
    // point at its centre.
    cover->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {300, 300}, {400, 400});
    cover->AddComponent<Engine::Picture>();
    EXPECT_FALSE(scene.controls.BeginAutomatedHold("SwordAttack", std::nullopt, error));
    EXPECT_EQ(error, "Control \"SwordAttack\" is covered by \"Cover\"");
}

}  // namespace
}  // namespace Platform::Touch::Testing
