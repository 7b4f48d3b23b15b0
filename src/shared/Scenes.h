#pragma once
// The screens of the game. A value's name is also the name of the scene loaded for it,
// so built scenes must bear exactly these names. GamePlay also marks a session that was not
// started from another screen.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Generic {

enum class Scenes : int32_t {
    SplashScreen = 0,
    LoadingScreen = 1,
    MainMenu = 2,
    LevelSelection = 3,
    PlayerSelection = 4,
    GamePlay = 5,
    GamePlayTutorial = 6,
    GamePlayScene = 7,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<Scenes>, 8> EnumEntries(Scenes) {
    return {{
        {Scenes::SplashScreen, "SplashScreen"},
        {Scenes::LoadingScreen, "LoadingScreen"},
        {Scenes::MainMenu, "MainMenu"},
        {Scenes::LevelSelection, "LevelSelection"},
        {Scenes::PlayerSelection, "PlayerSelection"},
        {Scenes::GamePlay, "GamePlay"},
        {Scenes::GamePlayTutorial, "GamePlayTutorial"},
        {Scenes::GamePlayScene, "GamePlayScene"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Generic
