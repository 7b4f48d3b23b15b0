#pragma once
// What the store trades: each item takes an amount of one currency (its price) and gives an
// amount of another (or the same) currency.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "src/shared/CurrencyTypes.h"

namespace ZelvoInteractive::Ostrel::Controllers {

struct CurrencyData {
    CurrencyData() = default;
    CurrencyData(Generic::CurrencyTypes currency, int32_t amount)
        : Currency(currency), Amount(amount) {}

    Generic::CurrencyTypes Currency = Generic::CurrencyTypes::Coins;
    int32_t Amount = 0;
};

struct VirtualItem {
    std::string Name;
    // Authored for the maker's catalogue; the store does not show it.
    std::string Description;
    // The picture shown on the item's button; none leaves the button's own picture.
    std::shared_ptr<Engine::Resource> Icon;
    // The price.
    CurrencyData ItemToUse;
    // What the player receives.
    CurrencyData ItemToGive;
};

}  // namespace ZelvoInteractive::Ostrel::Controllers
