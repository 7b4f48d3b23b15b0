/*
 * Keeps the fill amount a picture stores between 0 and 1, whatever number a caller passes.
 */
#include "engine/interface/Picture.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {

void Picture::SetFillAmount(float amount) {
    // Clamping alone would let NaN through, since both of its comparisons are false.
    if (std::isnan(amount)) {
        Log::Warning("Picture \"" + Name() + "\": fill amount is not a number; it stays " +
                     std::to_string(fillAmount_));
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace Engine
