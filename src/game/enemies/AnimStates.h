#pragma once
// The animation states of the simple non-player characters; a state's declared name
// (ZelvoInteractive::Shared::NameOf) is the animator trigger that starts it.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

enum class AnimStates : int32_t { Idle = 0, Running = 1, HitReaction = 2, Fight = 3 };

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<AnimStates>, 4> EnumEntries(AnimStates) {
    return {{{AnimStates::Idle, "Idle"},
             {AnimStates::Running, "Running"},
             {AnimStates::HitReaction, "HitReaction"},
             {AnimStates::Fight, "Fight"}}};
}
