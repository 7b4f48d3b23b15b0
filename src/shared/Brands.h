/*
 * Gives each label a fixed number and the exact name that NameOf returns; renaming an entry also
 * changes which logo is looked up.
 */
#pragma once
// Publishing label of a project; the name selects the label's logo resource.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Shared {

enum class Brands : int32_t {
    Amberfall = 0,
    Cobaltwick = 1,
    Duskmere = 2,
    Emberlane = 3,
    Fernwhistle = 4,
    Glintmoor = 5,
    Hollowpine = 6,
};

// The size must follow the list: too small does not compile, too large leaves an entry with an
// empty name.
constexpr std::array<ZelvoInteractive::Shared::EnumEntry<Brands>, 7> EnumEntries(Brands) {
    return {{
        {Brands::Amberfall, "Amberfall"},
        {Brands::Cobaltwick, "Cobaltwick"},
        {Brands::Duskmere, "Duskmere"},
        {Brands::Emberlane, "Emberlane"},
        {Brands::Fernwhistle, "Fernwhistle"},
        {Brands::Glintmoor, "Glintmoor"},
        {Brands::Hollowpine, "Hollowpine"},
    }};
}

}  // namespace ZelvoInteractive::Shared
