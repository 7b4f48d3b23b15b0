#pragma once
// Text forms of the kits' enumerations.
//
// Wherever a value becomes text (scene names, log lines, server fields, messages) its declared
// name is used, spelled exactly as declared. Each enumeration lists its values and names once,
// in a function `EnumEntries(E)` declared next to it and found by argument-dependent lookup:
//
//     enum class GameMode : int32_t { LevelMode = 0, ... };
//     constexpr std::array<Shared::EnumEntry<GameMode>, 3> EnumEntries(GameMode) { ... }
//
//     NameOf(GameMode::LevelMode)        == "LevelMode"
//     ParseName<GameMode>("SandboxMode") == GameMode::SandboxMode
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ZelvoInteractive::Shared {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumEntries(E{});
};

// The declared name of `value`. A value outside the declaration (a number read from a file)
// has no name and is written as its number, so it still shows up readably in logs.
template <NamedEnum E>
std::string NameOf(E value) {
    for (const EnumEntry<E>& entry : EnumEntries(E{})) {
        if (entry.value == value) return std::string(entry.name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value declared under exactly this name (case-sensitive), or nothing.
template <NamedEnum E>
std::optional<E> ParseName(std::string_view name) {
    for (const EnumEntry<E>& entry : EnumEntries(E{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// Whether `value` is one of the declared values.
template <NamedEnum E>
bool IsDeclared(E value) {
    for (const EnumEntry<E>& entry : EnumEntries(E{})) {
        if (entry.value == value) return true;
    }
    return false;
}

}  // namespace ZelvoInteractive::Shared
