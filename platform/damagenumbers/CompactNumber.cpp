/*
 * Formats the size of the value without its sign, then puts the minus back unless the text came
 * out as "0".
 */
#include "platform/damagenumbers/CompactNumber.h"

#include <cmath>

namespace Platform::DamageNumbers {
namespace {

constexpr const char* kUnits[] = {"K", "M", "B", "T", "Q"};

std::string OneDecimal(double scaled) {
    const long long tenths = std::llround(scaled * 10);
    if (tenths % 10 == 0) return std::to_string(tenths / 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string Magnitude(double size) {
    if (size < 999.5) return std::to_string(std::llround(size));
    double unit = 1;
    for (const char* suffix : kUnits) {
        unit *= 1000;
        const double scaled = size / unit;
        // Each limit is where rounding would spill into the next form: 9.95 would round to ten. So
        // 1,234 gives 1.2K, while 999,950 is 999.95 thousands, fails both tests and becomes 1M.
        if (scaled < 9.95) return OneDecimal(scaled) + suffix;
        if (scaled < 999.5) return std::to_string(std::llround(scaled)) + suffix;
    }
    return "999Q+";
}

}  // namespace

std::string FormatCompact(double value) {
    if (!std::isfinite(value)) return "0";
    const std::string text = Magnitude(std::abs(value));
    // A value that rounds to nothing has no sign.
    return value < 0 && text != "0" ? "-" + text : text;
}

}  // namespace Platform::DamageNumbers
