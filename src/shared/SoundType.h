/*
 * Numbers the sounds and pairs each with its text name in a constexpr table.
 */
#pragma once
// The kit's sounds: music loops and one-shots.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Generic {

// The values are written out, so moving a line does not renumber the other sounds.
enum class SoundType : int32_t {
    GameSplash = 0,
    MenusMusic = 1,
    GamePlayMusic = 2,
    LevelComplete = 3,
    LevelFailed = 4,
    ButtonPressed = 5,
    CountDown = 6,
    VirtualItemPurchased = 7,
};

// Only the argument's type matters, for overload choice. A new sound needs its row and a count
// raised from 8 to 9.
constexpr std::array<ZelvoInteractive::Shared::EnumEntry<SoundType>, 8> EnumEntries(SoundType) {
    return {{
        {SoundType::GameSplash, "GameSplash"},
        {SoundType::MenusMusic, "MenusMusic"},
        {SoundType::GamePlayMusic, "GamePlayMusic"},
        {SoundType::LevelComplete, "LevelComplete"},
        {SoundType::LevelFailed, "LevelFailed"},
        {SoundType::ButtonPressed, "ButtonPressed"},
        {SoundType::CountDown, "CountDown"},
        {SoundType::VirtualItemPurchased, "VirtualItemPurchased"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Generic
