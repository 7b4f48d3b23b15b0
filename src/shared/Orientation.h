#pragma once
// Screen orientation of the project; picks the fader layout.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Shared {

enum class Orientation : int32_t {
    Landscape = 0,
    Portrait = 1,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<Orientation>, 2> EnumEntries(Orientation) {
    return {{
        {Orientation::Landscape, "Landscape"},
        {Orientation::Portrait, "Portrait"},
    }};
}

}  // namespace ZelvoInteractive::Shared
