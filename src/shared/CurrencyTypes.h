#pragma once
// The store's currencies; the name is used in store messages.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Generic {

enum class CurrencyTypes : int32_t {
    Coins = 0,
    Gems = 1,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<CurrencyTypes>, 2> EnumEntries(
    CurrencyTypes) {
    return {{
        {CurrencyTypes::Coins, "Coins"},
        {CurrencyTypes::Gems, "Gems"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Generic
