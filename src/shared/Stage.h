#pragma once
// Project stage; production hides the reset button and the frame-rate counter.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Settings {

enum class Stage : int32_t {
    TESTING = 0,
    PRODUCTION = 1,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<Stage>, 2> EnumEntries(Stage) {
    return {{
        {Stage::TESTING, "TESTING"},
        {Stage::PRODUCTION, "PRODUCTION"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Settings
