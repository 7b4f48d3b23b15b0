#pragma once
// The keys of a keyboard and the buttons of a mouse, and their names ("A", "Space",
// "LeftShift", "MouseLeft"), as automation scripts and settings spell them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class Key : uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    MouseLeft, MouseRight, MouseMiddle,
    // clang-format on
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key's name: the letter for letters, the digit for digits ("0" to "9"), else a word.
std::string_view KeyName(Key key);
// The key of a name, ignoring case; nothing for a name no key has.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace Engine
