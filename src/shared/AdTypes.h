/*
 * Fixes the number of each house-ad kind and lists its name for NameOf and ParseName. The numbers
 * are shared with the server, so an existing one must not be reused or shifted. A zero-initialised
 * value matches no entry, and NameOf writes it as "0".
 */
#pragma once
// House-ad kinds, shared with the cross-promotion server; there is no value 0.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Shared {

enum class AdTypes : int32_t {
    ICON = 1,
    INTERSTITIAL = 2,
    NATIVE = 3,
    VIDEO = 4,
    BANNER = 5,
    REWARDED = 6,
    INTERSTITIALVIDEO = 7,
    NATIVEVIDEO = 8,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<AdTypes>, 8> EnumEntries(AdTypes) {
    return {{
        {AdTypes::ICON, "ICON"},
        {AdTypes::INTERSTITIAL, "INTERSTITIAL"},
        {AdTypes::NATIVE, "NATIVE"},
        {AdTypes::VIDEO, "VIDEO"},
        {AdTypes::BANNER, "BANNER"},
        {AdTypes::REWARDED, "REWARDED"},
        {AdTypes::INTERSTITIALVIDEO, "INTERSTITIALVIDEO"},
        {AdTypes::NATIVEVIDEO, "NATIVEVIDEO"},
    }};
}

}  // namespace ZelvoInteractive::Shared
