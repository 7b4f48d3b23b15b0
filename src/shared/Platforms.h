#pragma once
// Store platform; the name is sent to the product server as the "Platform" field.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Shared {

enum class Platforms : int32_t {
    Google = 0,
    Apple = 1,
    Amazon = 2,
    UDP = 3,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<Platforms>, 4> EnumEntries(Platforms) {
    return {{
        {Platforms::Google, "Google"},
        {Platforms::Apple, "Apple"},
        {Platforms::Amazon, "Amazon"},
        {Platforms::UDP, "UDP"},
    }};
}

}  // namespace ZelvoInteractive::Shared
