// "%XX" escapes as forms and request paths carry them.
#pragma once

#include <string>
#include <string_view>

namespace ProductServer {

enum class PercentResult { Ok, BadEncoding, TooLong };

// Decodes text into out; '+' becomes a space when plusIsSpace (forms, not paths). Stops at the
// first malformed escape or as soon as the result would exceed maxBytes.
PercentResult DecodePercent(std::string_view text, bool plusIsSpace, size_t maxBytes,
                            std::string& out);

}  // namespace ProductServer
