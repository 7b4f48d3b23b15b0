#pragma once
// How a hero is unlocked: always, by level progress, or bought with coins.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Generic {

enum class ItemPurchaseTypes : int32_t {
    None = 0,
    LevelBased = 1,
    VirtualItem = 2,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<ItemPurchaseTypes>, 3> EnumEntries(
    ItemPurchaseTypes) {
    return {{
        {ItemPurchaseTypes::None, "None"},
        {ItemPurchaseTypes::LevelBased, "LevelBased"},
        {ItemPurchaseTypes::VirtualItem, "VirtualItem"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Generic
