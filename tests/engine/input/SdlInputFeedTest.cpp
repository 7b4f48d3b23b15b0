/*
 * Feeds hand-made SDL events to SdlInputFeed and checks what they become in Input. The feed only
 * translates and injects, and Input applies the result at runtime.Step, so state checks come after
 * a step. The window size goes in with each event, because flipping mouse pixels and scaling touch
 * fractions both depend on it. Positions come out in pixels with y counted upward from the bottom
 * edge.
 */
#include <gtest/gtest.h>

#include "engine/input/SdlInputFeed.h"

namespace Engine::Testing {
namespace {

constexpr Vector2 kWindow{800, 600};

SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = code;
    return event;
}

// The default `which` of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks the mouse events SDL
// makes up from touches.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y counted downward.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class SdlInputFeedTest : public ::testing::Test {
  protected:
    // Expects the feed to claim the event. That holds even for events it claims and then ignores,
    // such as key repeats, triggers and unknown fingers.
    void Feed(const SDL_Event& event) { EXPECT_TRUE(feed.Feed(event, kWindow)); }
    Runtime runtime;
    Input& input = runtime.Service<Input>();
    // Built from input, so it has to be declared after it.
    SdlInputFeed feed{input};
};

TEST_F(SdlInputFeedTest, KeysByScancodeIgnoringRepeats) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // Digits are tested at both ends because SDL orders their scancodes 1 to 9 and then 0, so
    // plain offset arithmetic from 0 would give wrong keys.
    const Case cases[] = {{SDL_SCANCODE_A, Key::A},
                          {SDL_SCANCODE_Z, Key::Z},
                          {SDL_SCANCODE_1, Key::Digit1},
                          {SDL_SCANCODE_0, Key::Digit0},
                          {SDL_SCANCODE_F12, Key::F12},
                          {SDL_SCANCODE_SPACE, Key::Space},
                          {SDL_SCANCODE_LCTRL, Key::LeftControl}};
    for (const Case& c : cases) {
        Feed(KeyEvent(SDL_KEYDOWN, c.code));
        runtime.Step(0.02f);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << KeyName(c.key);
        Feed(KeyEvent(SDL_KEYUP, c.code));
        Feed(KeyEvent(SDL_KEYDOWN, c.code, true));  // a repeat after release changes nothing
        runtime.Step(0.02f);
        EXPECT_TRUE(input.GetKeyUp(c.key)) << KeyName(c.key);
        EXPECT_FALSE(input.GetKey(c.key)) << KeyName(c.key);
    }
}

TEST_F(SdlInputFeedTest, ControllerButtonsAreTheKeysTheyStandFor) {
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    // B and Start both mean Escape. Each round releases its key before the next begins, so the
    // second of them still gets a down edge of its own.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::Enter},      {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, Key::Escape}, {SDL_CONTROLLER_BUTTON_X, Key::Space},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}};
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = event.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = static_cast<Uint8>(c.button);
        Feed(event);
        runtime.Step(0.02f);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << KeyName(c.key);
        event.type = event.cbutton.type = SDL_CONTROLLERBUTTONUP;
        Feed(event);
        runtime.Step(0.02f);
        EXPECT_FALSE(input.GetKey(c.key)) << KeyName(c.key);
    }
}

TEST_F(SdlInputFeedTest, ControllerSticksAreAxesWithUpPositive) {
    SDL_Event event{};
    event.type = event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL counts stick y as positive downward, so the feed turns the sign round: -32767 / 32767
    // becomes +1.
    event.caxis.value = -32767;  // pushed fully up
    Feed(event);
    event.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    // 16384 / 32767 is about 0.50002, hence the tolerance in the check.
    event.caxis.value = 16384;
    Feed(event);
    event.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;  // not an axis we read
    // The trigger event still carries the value 16384. It must not spill into any of the three
    // axes checked below.
    Feed(event);
    runtime.Step(0.02f);
    EXPECT_FLOAT_EQ(input.GetGamepadAxis(GamepadAxis::LeftY), 1);
    EXPECT_NEAR(input.GetGamepadAxis(GamepadAxis::RightX), 0.5f, 0.001f);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0);
}

TEST_F(SdlInputFeedTest, LeftMouseButtonIsPointerZeroWithYFlipped) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    runtime.Step(0.02f);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.GetKeyDown(Key::MouseLeft));
    // SDL's y of 50 from the top becomes 600 - 50 = 550 from the bottom.
    EXPECT_EQ(input.PointerPosition(), (Vector2{100, 550}));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
    runtime.Step(0.02f);
    EXPECT_TRUE(input.GetButtonDown("Fire2"));
    // The left button is still held, but this frame brought no event for it, so the list is empty
    // unless the right button wrongly adds one.
    EXPECT_TRUE(input.PointerEvents().empty());  // only the left button is the pointer
}

TEST_F(SdlInputFeedTest, TouchesBecomeNumberedPointersAndTheirMouseEchoIsDropped) {
    // Finger ids are arbitrary, so the feed hands out pointer numbers from 1 and leaves 0 to the
    // mouse. In the 800x600 window the first touch lands at (0.25 * 800, (1 - 0.5) * 600) = (200,
    // 300), the second at (600, 600).
    Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 91, 0.75f, 0.0f));
    // SDL's echo of the first touch at the same spot. If it were let through, one finger would
    // press pointers 0 and 1 at once.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 300, SDL_TOUCH_MOUSEID));
    runtime.Step(0.02f);
    EXPECT_TRUE(input.PointerHeld(1));
    EXPECT_TRUE(input.PointerHeld(2));
    EXPECT_FALSE(input.PointerHeld(0));
    EXPECT_EQ(input.PointerPosition(1), (Vector2{200, 300}));
    EXPECT_EQ(input.PointerPosition(2), (Vector2{600, 600}));

    // Lifting finger 77 frees number 1 while finger 91 keeps 2, so the next finger down becomes
    // pointer 1, not 3.
    Feed(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    Feed(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f));  // never went down: ignored
    runtime.Step(0.02f);
    EXPECT_TRUE(input.PointerUp(1));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));  // takes the freed number
    runtime.Step(0.02f);
    EXPECT_TRUE(input.PointerDown(1));
}

TEST_F(SdlInputFeedTest, OtherEventsAreLeftToTheCaller) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Calls the feed directly because the fixture's helper expects true; false tells the caller
    // that the event is still its own to handle.
    EXPECT_FALSE(feed.Feed(quit, kWindow));
}

}  // namespace
}  // namespace Engine::Testing
