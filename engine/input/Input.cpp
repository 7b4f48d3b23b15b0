/*
 * Turns a queue of injected events into one fixed input state per frame. The Inject methods only
 * append to queue_; the hook set in the constructor runs ApplyQueued in the input phase, which
 * clears the per-frame flags and then applies events in arrival order. The getters read the
 * resulting arrays and pointer map. Keys and axes are range-checked on their way into the queue,
 * so the apply step indexes its arrays without checking again.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {
namespace {
int Index(Key key) {
    return static_cast<int>(key);
}
bool Valid(Key key) {
    return Index(key) >= 0 && Index(key) < kKeyCount;
}
}  // namespace

Input::Input(Runtime& runtime) {
    buttons_["Fire1"] = {Key::LeftControl, Key::MouseLeft};
    buttons_["Fire2"] = {Key::LeftAlt, Key::MouseRight};
    buttons_["Fire3"] = {Key::LeftShift, Key::MouseMiddle};
    buttons_["Jump"] = {Key::Space};
    buttons_["Submit"] = {Key::Enter};
    buttons_["Cancel"] = {Key::Escape};
    pointers_[0] = PointerState{};
    runtime.AddPhaseHook(FramePhase::Input, kEngineService, [this] { ApplyQueued(); });
}

// ---- reading ------------------------------------------------------------------------------

bool Input::GetKey(Key key) const {
    return Valid(key) && held_[Index(key)];
}

bool Input::GetKeyDown(Key key) const {
    return Valid(key) && down_[Index(key)];
}

bool Input::GetKeyUp(Key key) const {
    return Valid(key) && up_[Index(key)];
}

void Input::SetButtonKeys(std::string name, std::vector<Key> keys) {
    // An empty list is allowed: the name is then known, so the button reads as never pressed and
    // causes no warning.
    std::erase_if(keys, [](Key key) { return !Valid(key); });
    buttons_[std::move(name)] = std::move(keys);
}

const std::vector<Key>* Input::ButtonKeys(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) return &it->second;
    // insert reports true only the first time a name is added, so a button polled each frame logs
    // one warning, not one per frame. The set is mutable because the getters are const.
    if (warnedButtons_.insert(std::string(name)).second)
        Log::Warning("Input: there is no virtual button named \"" + std::string(name) + "\"");
    return nullptr;
}

bool Input::GetButton(std::string_view name) const {
    const std::vector<Key>* keys = ButtonKeys(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](Key k) { return GetKey(k); });
}

bool Input::GetButtonDown(std::string_view name) const {
    const std::vector<Key>* keys = ButtonKeys(name);
    return keys && std::any_of(keys->begin(), keys->end(), [&](Key k) { return GetKeyDown(k); });
}

bool Input::GetButtonUp(std::string_view name) const {
    const std::vector<Key>* keys = ButtonKeys(name);
    if (!keys) return false;
    const bool released =
        std::any_of(keys->begin(), keys->end(), [&](Key k) { return GetKeyUp(k); });
    // With Fire1 held by both LeftControl and MouseLeft, releasing one sets its up flag, but
    // GetButton still finds the other, so the button stays down. It goes up in the frame the
    // second one lifts.
    return released && !GetButton(name);
}

const Input::PointerState* Input::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

Vector2 Input::PointerPosition(int pointerId) const {
    const PointerState* pointer = Pointer(pointerId);
    return pointer ? pointer->position : Vector2{};
}

bool Input::PointerHeld(int pointerId) const {
    const PointerState* pointer = Pointer(pointerId);
    return pointer && pointer->held;
}

bool Input::PointerDown(int pointerId) const {
    const PointerState* pointer = Pointer(pointerId);
    return pointer && pointer->down;
}

bool Input::PointerUp(int pointerId) const {
    const PointerState* pointer = Pointer(pointerId);
    return pointer && pointer->up;
}

float Input::GetGamepadAxis(GamepadAxis axis) const {
    const int index = static_cast<int>(axis);
    return index >= 0 && index < kGamepadAxisCount ? axes_[index] : 0.0f;
}

// ---- injection ----------------------------------------------------------------------------

void Input::InjectKeyDown(Key key) {
    if (Valid(key)) queue_.push_back({Kind::KeyDown, key, 0, {}});
}

void Input::InjectKeyUp(Key key) {
    if (Valid(key)) queue_.push_back({Kind::KeyUp, key, 0, {}});
}

// Frame 1 applies the press and stops at the release; frame 2 clears down_ and then applies the
// release, so held reads true in frame 1 alone. On a key already held the press is ignored and the
// release ends that hold.
void Input::InjectKeyTap(Key key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}

void Input::InjectPointerDown(const Vector2& position, int pointerId) {
    queue_.push_back({Kind::PointerDown, Key::Count, pointerId, position});
}

void Input::InjectPointerMove(const Vector2& position, int pointerId) {
    queue_.push_back({Kind::PointerMove, Key::Count, pointerId, position});
}

void Input::InjectPointerUp(const Vector2& position, int pointerId) {
    queue_.push_back({Kind::PointerUp, Key::Count, pointerId, position});
}

void Input::InjectGamepadAxis(GamepadAxis axis, float value) {
    const int index = static_cast<int>(axis);
    if (index < 0 || index >= kGamepadAxisCount) return;
    // std::clamp would pass a NaN through, since ordering comparisons with it are false, so it is
    // turned into 0 first.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    queue_.push_back({Kind::Axis, Key::Count, index, {clamped, 0}});
}

// ---- the input phase ----------------------------------------------------------------------

void Input::ApplyQueued() {
    // Clearing comes first: ApplyKey and ApplyPointer read the down flags to tell a press of this
    // frame from an older one, so a stale flag would hold its release back.
    BeginFrame();
    size_t applied = 0;
    // The first event that returns false ends the loop and stays queued with all those behind it,
    // so order is kept. Two taps of one key queued together take three frames: down; then up and
    // down; then up.
    while (applied < queue_.size() && Apply(queue_[applied]))
        ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    pointerEvents_.clear();
    // Touches that lifted last frame are gone; the mouse stays, with its position.
    std::erase_if(pointers_,
                  [](const auto& entry) { return entry.first != 0 && !entry.second.held; });
    for (auto& [id, pointer] : pointers_)
        pointer.down = pointer.up = false;
}

bool Input::Apply(const Queued& event) {
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return ApplyKey(event);
        case Kind::Axis:
            axes_[event.pointerId] = event.position.x;
            return true;
        default:
            return ApplyPointer(event);
    }
}

bool Input::ApplyKey(const Queued& event) {
    const int key = Index(event.key);
    if (event.kind == Kind::KeyDown) {
        // A key that is already held (a repeat) does not go down again.
        if (!held_[key]) held_[key] = down_[key] = true;
        return true;
    }
    if (down_[key]) return false;  // pressed this very frame: release it next frame
    if (held_[key]) {
        held_[key] = false;
        up_[key] = true;
    }
    return true;
}

bool Input::ApplyPointer(const Queued& event) {
    // An id not seen before gets a fresh state here, so a move alone creates an unheld pointer,
    // which BeginFrame drops next frame unless it is pointer 0.
    PointerState& pointer = pointers_[event.pointerId];
    PointerPhase phase = PointerPhase::Move;
    if (event.kind == Kind::PointerDown) {
        if (pointer.held) return true;  // a second press without a release: keep the first
        pointer.held = pointer.down = true;
        phase = PointerPhase::Down;
    } else if (event.kind == Kind::PointerUp) {
        if (pointer.down) return false;  // pressed this very frame: release it next frame
        if (!pointer.held) return true;
        pointer.held = false;
        pointer.up = true;
        phase = PointerPhase::Up;
    }
    // Ignored presses and releases have returned by now, so they neither move the pointer nor
    // appear in pointerEvents_.
    pointer.position = event.position;
    pointerEvents_.push_back({event.pointerId, phase, event.position});
    return true;
}

}  // namespace Engine
