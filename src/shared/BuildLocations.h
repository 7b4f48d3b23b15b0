/*
 * Pairs the two locations with their names, so NameOf gives "LOCAL" for LOCAL and "2" for an
 * undeclared 2.
 */
#pragma once
// Where a build is made (authoring only).
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Settings {

enum class BuildLocations : int32_t {
    REMOTE = 0,
    LOCAL = 1,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<BuildLocations>, 2> EnumEntries(
    BuildLocations) {
    return {{
        {BuildLocations::REMOTE, "REMOTE"},
        {BuildLocations::LOCAL, "LOCAL"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Settings
