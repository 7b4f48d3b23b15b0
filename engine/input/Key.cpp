/*
 * Converts keys to names and back through one table indexed by the key's numeric value.
 */
#include "engine/input/Key.h"

#include <cctype>
#include <iterator>

namespace Engine {
namespace {

// In the order of the enumeration, so a key's name is found by its value.
constexpr std::string_view kNames[] = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Enter", "Escape", "Tab", "Backspace",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "MouseLeft", "MouseRight", "MouseMiddle",
    // clang-format on
};
// The assert catches a missing or extra name, but not two names swapped, so a new key must go at
// the same place in both lists.
static_assert(std::size(kNames) == kKeyCount, "every key has a name");

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char may
        // hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    // Key::Count, too, reads as None, a word that KeyFromName does not turn back into a key.
    return index >= 0 && index < kKeyCount ? kNames[index] : std::string_view("None");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (EqualIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace Engine
