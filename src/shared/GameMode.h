/*
 * Numbers the modes and lists their names; the unnamed parameter of EnumEntries serves only to let
 * argument-dependent lookup pick this list.
 */
#pragma once
// Mode of a play session.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Generic {

enum class GameMode : int32_t {
    LevelMode = 0,
    SurvivalMode = 1,
    SandboxMode = 2,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<GameMode>, 3> EnumEntries(GameMode) {
    return {{
        {GameMode::LevelMode, "LevelMode"},
        {GameMode::SurvivalMode, "SurvivalMode"},
        {GameMode::SandboxMode, "SandboxMode"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Generic
