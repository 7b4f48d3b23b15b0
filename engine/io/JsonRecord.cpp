#include "engine/io/JsonRecord.h"

#include <charconv>

namespace Engine::JsonRecordDetail {

bool ReadFloat(JsonNode node, float& value) {
    const std::optional<double> number = node.AsDouble();
    if (!number) return false;
    // The parser rounded the member's text to a double; rounding that double to a float can
    // land on the wrong neighbour (7.038531e-26 does). The shortest text of the double gives
    // back the member's own digits for any text of up to 15 significant digits, and parsing
    // those as a float rounds once, correctly, so every float we write reads back the same.
    char text[64];
    const auto printed = std::to_chars(text, text + sizeof text, *number);
    float parsed = 0;
    const auto result = std::from_chars(text, printed.ptr, parsed);
    // Out of range: larger than any float (converting it would be undefined), or so small it
    // would vanish to zero.
    if (result.ec != std::errc()) return false;
    value = parsed;
    return true;
}

}  // namespace Engine::JsonRecordDetail
