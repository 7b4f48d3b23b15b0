/*
 * Numbers and names the level's states, with None at 0 so that a value-initialised state is
 * neither paused, resumed nor finished.
 */
#pragma once
// State of the current level.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Generic {

enum class GameState : int32_t {
    None = 0,
    GamePaused = 1,
    GameResumed = 2,
    GameWin = 3,
    // The spelling is part of the text form: ParseName finds "GameLoose" but nothing for
    // "GameLose".
    GameLoose = 4,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<GameState>, 5> EnumEntries(GameState) {
    return {{
        {GameState::None, "None"},
        {GameState::GamePaused, "GamePaused"},
        {GameState::GameResumed, "GameResumed"},
        {GameState::GameWin, "GameWin"},
        {GameState::GameLoose, "GameLoose"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Generic
