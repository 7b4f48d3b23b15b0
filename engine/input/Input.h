#pragma once
// The input service: keys and mouse buttons down, held and up this frame; pointers (the
// mouse and touches); and named virtual buttons such as "Fire1" mapped onto keys.
//
// Everything arrives as injected events: from the window's event loop (see SdlInputFeed),
// from tests, and from the automation harness. Events are applied together at the start of
// the next frame (the input phase), so every reader of a frame sees the same state. A press
// always lasts at least one frame: a release that arrives in the same frame as its press is
// applied the frame after, together with every event behind it, so that code reading "held"
// still sees a tap.
//
// Pointer 0 is the mouse; touches are 1 and up. Positions are in screen pixels, origin at the
// lower-left corner of the window, y up.
//
// A game controller's buttons arrive as keys (see SdlInputFeed); its sticks as gamepad axes,
// each from -1 to 1 with up and right positive. An axis keeps its last value until it changes.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Key.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, Count };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// One pointer event as it was applied this frame.
struct PointerEvent {
    int pointerId;
    PointerPhase phase;
    Vector2 position;
};

class Input : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Input;

    explicit Input(Runtime& runtime);

    // ---- keys and mouse buttons ----
    bool GetKey(Key key) const;      // held
    bool GetKeyDown(Key key) const;  // went down this frame
    bool GetKeyUp(Key key) const;    // went up this frame

    // ---- virtual buttons ----
    // "Fire1" (LeftControl, MouseLeft), "Fire2" (LeftAlt, MouseRight), "Fire3" (LeftShift,
    // MouseMiddle), "Jump" (Space), "Submit" (Enter) and "Cancel" (Escape) exist from the start.
    // A button is held while any of its keys is, goes down when one of its keys goes down, and
    // goes up when its last held key goes up. An unknown name reads as never pressed, with one
    // warning per name.
    void SetButtonKeys(std::string name, std::vector<Key> keys);
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // ---- pointers ----
    Vector2 PointerPosition(int pointerId = 0) const;
    bool PointerHeld(int pointerId = 0) const;
    bool PointerDown(int pointerId = 0) const;
    bool PointerUp(int pointerId = 0) const;
    // Every pointer event applied this frame, in the order it arrived.
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

    // ---- game controller sticks ----
    float GetGamepadAxis(GamepadAxis axis) const;

    // ---- injection: applied at the start of the next frame ----
    void InjectKeyDown(Key key);
    void InjectKeyUp(Key key);
    // Down and up: the key is held for exactly one frame.
    void InjectKeyTap(Key key);
    void InjectPointerDown(const Vector2& position, int pointerId = 0);
    void InjectPointerMove(const Vector2& position, int pointerId = 0);
    void InjectPointerUp(const Vector2& position, int pointerId = 0);
    // Clamped to -1..1; a value that is not a number reads as 0.
    void InjectGamepadAxis(GamepadAxis axis, float value);

  private:
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Axis };
    struct Queued {
        Kind kind;
        Key key;
        int pointerId;     // the axis's index for Axis events
        Vector2 position;  // the axis's value in x for Axis events
    };
    struct PointerState {
        Vector2 position;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void ApplyQueued();
    void BeginFrame();
    // False when the event ends a press begun this frame and must wait for the next one.
    bool Apply(const Queued& event);
    bool ApplyKey(const Queued& event);
    bool ApplyPointer(const Queued& event);
    const std::vector<Key>* ButtonKeys(std::string_view name) const;
    const PointerState* Pointer(int pointerId) const;

    std::vector<Queued> queue_;
    bool held_[kKeyCount] = {};
    bool down_[kKeyCount] = {};
    bool up_[kKeyCount] = {};
    float axes_[kGamepadAxisCount] = {};
    std::map<int, PointerState> pointers_;
    std::vector<PointerEvent> pointerEvents_;
    std::map<std::string, std::vector<Key>, std::less<>> buttons_;
    mutable std::set<std::string, std::less<>> warnedButtons_;
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kInputRegistered = RegisterEngineService<Input>();

}  // namespace Engine
