/*
 * Lists the two build kinds under names that ParseName matches by exact case: "APK" is found,
 * "Apk" is not.
 */
#pragma once
// Kind of Android build (authoring only).
#include <array>
#include <cstdint>

#include "src/shared/EnumNames.h"

namespace ZelvoInteractive::Ostrel::Settings {

enum class BuildTypes : int32_t {
    AppBundle = 0,
    APK = 1,
};

constexpr std::array<ZelvoInteractive::Shared::EnumEntry<BuildTypes>, 2> EnumEntries(BuildTypes) {
    return {{
        {BuildTypes::AppBundle, "AppBundle"},
        {BuildTypes::APK, "APK"},
    }};
}

}  // namespace ZelvoInteractive::Ostrel::Settings
