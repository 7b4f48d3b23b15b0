#pragma once
// Authored speeds and lengths that only make sense above zero (a fade speed, the minutes of a
// sandbox day): zero, a negative value or no number at all would stop or reverse what they
// drive, so such a value is reported once, by name, and the default is used instead.
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace ZelvoInteractive::Shared {

inline float PositiveOrDefault(float value, float fallback, std::string_view setting) {
    if (std::isfinite(value) && value > 0) return value;
    std::ostringstream line;
    line << setting << " of " << value << " is not a positive number; using " << fallback;
    Engine::Log::Warning(line.str());
    return fallback;
}

}  // namespace ZelvoInteractive::Shared
