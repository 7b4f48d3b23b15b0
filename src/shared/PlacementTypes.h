#pragma once
// Which kind of ad a placement shows; the server sends the name as text.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Shared {

enum class PlacementTypes : int32_t {
    Network = 0,
    CrossPromo = 1,
    Both = 2,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<PlacementTypes>, 3> EnumEntries(
    PlacementTypes) {
    return {{
        {PlacementTypes::Network, "Network"},
        {PlacementTypes::CrossPromo, "CrossPromo"},
        {PlacementTypes::Both, "Both"},
    }};
}

}  // namespace ZelvoInteractive::Shared
