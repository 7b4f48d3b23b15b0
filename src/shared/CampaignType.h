/*
 * Names the campaign choices, numbered from 0, so a value-initialised one is LocalCampaign.
 */
#pragma once
// Cross-promotion campaign choice.
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Settings {

enum class CampaignType : int32_t {
    LocalCampaign = 0,
    BrandCampaign = 1,
    CategoryCampaign = 2,
    UniversalCampaign = 3,
};

// A choice missing from this list would count as undeclared in IsDeclared, and NameOf would write
// its number.
constexpr std::array<ZelvoInteractive::Shared::EnumEntry<CampaignType>, 4> EnumEntries(
    CampaignType) {
    return {{
        {CampaignType::LocalCampaign, "LocalCampaign"},
        {CampaignType::BrandCampaign, "BrandCampaign"},
        {CampaignType::CategoryCampaign, "CategoryCampaign"},
        {CampaignType::UniversalCampaign, "UniversalCampaign"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Settings
