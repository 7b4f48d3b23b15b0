/*
 * Numbers the two orders and pairs each with its text name in a constexpr table.
 */
#pragma once
// Order in which sandbox tasks are given.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Controllers {

enum class Sequences : int32_t {
    Sequential = 0,
    Random = 1,
};

// The argument serves overload choice only; the count must match the rows.
constexpr std::array<ZelvoInteractive::Shared::EnumEntry<Sequences>, 2> EnumEntries(Sequences) {
    return {{
        {Sequences::Sequential, "Sequential"},
        {Sequences::Random, "Random"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Controllers
