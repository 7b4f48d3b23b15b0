/*
 * Keeps a text's font size finite and at least 1, leaving the old size in place when a value
 * fails.
 */
#include "engine/interface/Text.h"

#include <cmath>

#include "engine/log/Log.h"

namespace Engine {

void Text::SetFontSize(float size) {
    // The negated comparison also catches NaN, for which `>=` is false.
    if (!(size >= 1) || !std::isfinite(size)) {
        Log::Warning("Text \"" + Name() + "\": font size must be at least 1; it stays " +
                     std::to_string(fontSize_));
        return;
    }
    fontSize_ = size;
}

}  // namespace Engine
