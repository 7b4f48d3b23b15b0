#pragma once
// Where the AdMob client places an ad view on the screen.
#include <cstdint>

namespace Platform::AdMob {

enum class AdPosition : int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

}  // namespace Platform::AdMob
