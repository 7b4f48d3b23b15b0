#pragma once
// The places in the game that may show an ad; the server sends the name as text.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Shared {

enum class PlacementNames : int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    PlayerSelection = 2,
    LoadingScreen = 3,
    PauseScreen = 4,
    LevelComplete = 5,
    LevelFailed = 6,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<PlacementNames>, 7> EnumEntries(
    PlacementNames) {
    return {{
        {PlacementNames::MainMenu, "MainMenu"},
        {PlacementNames::LevelSelection, "LevelSelection"},
        {PlacementNames::PlayerSelection, "PlayerSelection"},
        {PlacementNames::LoadingScreen, "LoadingScreen"},
        {PlacementNames::PauseScreen, "PauseScreen"},
        {PlacementNames::LevelComplete, "LevelComplete"},
        {PlacementNames::LevelFailed, "LevelFailed"},
    }};
}

}  // namespace ZelvoInteractive::Shared
