/*
 * Translates SDL events into Inject calls on an Input, which queues them for its next input phase.
 * Feed picks the handler by event type, the functions above it map SDL codes to engine keys and
 * axes, and an event of a handled type returns true even when nothing is injected for it. The one
 * state kept between events is fingers_, which ties each finger on the screen to its pointer
 * number from press to release.
 */
#include "engine/input/SdlInputFeed.h"

#include <optional>

namespace Engine {
namespace {

std::optional<Key> KeyOfScancode(SDL_Scancode code) {
    // The ranges rely on SDL numbering these keys consecutively and on Key listing them in the
    // same order: SDL_SCANCODE_D is 3 past SDL_SCANCODE_A, and Key::D is 3 past Key::A. Reordering
    // Key would silently break this.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL numbers the digit row 1 to 9, then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // Zero follows 9 in SDL but precedes 1 in Key, so it can't share the offset used for the
        // other digits.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

std::optional<Key> KeyOfMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Key::MouseLeft;
        case SDL_BUTTON_RIGHT:
            return Key::MouseRight;
        case SDL_BUTTON_MIDDLE:
            return Key::MouseMiddle;
        default:
            return std::nullopt;
    }
}

// A game controller's buttons as the keys they stand for in menus and dialogs.
std::optional<Key> KeyOfControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Tab;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        default:
            // Other buttons, such as the shoulders, map to nothing; Feed still reports their
            // events as handled.
            return std::nullopt;
    }
}

std::optional<GamepadAxis> AxisOfController(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        default:
            return std::nullopt;
    }
}

// SDL counts window pixels from the top; the input service from the bottom.
Vector2 FromWindow(int x, int y, const Vector2& windowSize) {
    // In a window 600 high, y 0 becomes 600 and y 150 becomes 450.
    return {static_cast<float>(x), windowSize.y - static_cast<float>(y)};
}

}  // namespace

bool SdlInputFeed::Feed(const SDL_Event& event, const Vector2& windowSize) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return FeedKey(event.key);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return FeedMouseButton(event.button, windowSize);
        case SDL_MOUSEMOTION:
            // SDL also reports touches as a mouse; the touch events carry them already.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // No pointer id is given, so the move goes to pointer 0, whether or not a button is
            // held.
            input_.InjectPointerMove(FromWindow(event.motion.x, event.motion.y, windowSize));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return FeedTouch(event.tfinger, windowSize);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const std::optional<Key> key = KeyOfControllerButton(event.cbutton.button)) {
                event.type == SDL_CONTROLLERBUTTONDOWN ? input_.InjectKeyDown(*key)
                                                       : input_.InjectKeyUp(*key);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (const std::optional<GamepadAxis> axis = AxisOfController(event.caxis.axis)) {
                // SDL's sticks read down as positive; ours read up as positive.
                const bool vertical = *axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY;
                // The raw value runs from -32768 to 32767, so full deflection one way gives about
                // -1.00003; InjectGamepadAxis clamps it to -1.
                const float value = static_cast<float>(event.caxis.value) / 32767.0f;
                input_.InjectGamepadAxis(*axis, vertical ? -value : value);
            }
            return true;
        default:
            return false;
    }
}

bool SdlInputFeed::FeedKey(const SDL_KeyboardEvent& event) {
    // SDL repeats the down event of a held key; those repeats are dropped here and never reach the
    // queue.
    if (event.repeat) return true;
    const std::optional<Key> key = KeyOfScancode(event.keysym.scancode);
    if (!key) return true;
    if (event.type == SDL_KEYDOWN)
        input_.InjectKeyDown(*key);
    else
        input_.InjectKeyUp(*key);
    return true;
}

bool SdlInputFeed::FeedMouseButton(const SDL_MouseButtonEvent& event, const Vector2& windowSize) {
    // Without this a touch would also press MouseLeft and pointer 0, on top of its own pointer
    // from FeedTouch.
    if (event.which == SDL_TOUCH_MOUSEID) return true;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // The key is queued before the pointer event on both press and release. A left click that
    // arrives within one frame queues key down, pointer down, key up, pointer up; the key up has
    // to wait a frame and holds the pointer up back with it, so both release together.
    if (const std::optional<Key> key = KeyOfMouseButton(event.button))
        down ? input_.InjectKeyDown(*key) : input_.InjectKeyUp(*key);
    // The left button is the pointer; the others are only keys.
    if (event.button == SDL_BUTTON_LEFT) {
        const Vector2 position = FromWindow(event.x, event.y, windowSize);
        down ? input_.InjectPointerDown(position) : input_.InjectPointerUp(position);
    }
    return true;
}

bool SdlInputFeed::FeedTouch(const SDL_TouchFingerEvent& event, const Vector2& windowSize) {
    // Touch positions come as fractions of the window, from its top-left corner.
    const Vector2 position{event.x * windowSize.x, (1.0f - event.y) * windowSize.y};
    if (event.type == SDL_FINGERDOWN) {
        input_.InjectPointerDown(position, NewPointerFor(event.fingerId));
        return true;
    }
    auto it = fingers_.find(event.fingerId);
    if (it == fingers_.end()) return true;  // a finger that went down before we listened
    if (event.type == SDL_FINGERMOTION) {
        input_.InjectPointerMove(position, it->second);
    } else {
        input_.InjectPointerUp(position, it->second);
        // Erasing frees the number for the next finger. Input applies events in order, so the
        // release queued above is handled before a new press under the same number.
        fingers_.erase(it);
    }
    return true;
}

int SdlInputFeed::NewPointerFor(SDL_FingerID finger) {
    if (auto known = fingers_.find(finger); known != fingers_.end())
        return known->second;  // a second press without a release: keep the first
    // The lowest touch pointer no finger holds, so ids stay small and are reused.
    auto taken = [this](int pointer) {
        // The map is keyed by SDL's finger id, so finding a pointer number means a scan of its
        // values.
        for (const auto& [id, used] : fingers_) {
            if (used == pointer) return true;
        }
        return false;
    };
    // Counting starts at 1 because 0 is the mouse. With fingers on 1 and 3 the loop stops at 2; it
    // must end, since fingers_ holds finitely many numbers.
    int pointer = 1;
    while (taken(pointer))
        ++pointer;
    fingers_[finger] = pointer;
    return pointer;
}

}  // namespace Engine
