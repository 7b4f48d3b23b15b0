/*
 * Turns escaped text back into raw bytes in one pass; out is cleared first and holds the part
 * already decoded when a failure ends the loop.
 */
#include "apps/product-server/PercentDecoding.h"

namespace ProductServer {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

PercentResult DecodePercent(std::string_view text, bool plusIsSpace, size_t maxBytes,
                            std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusIsSpace) {
            c = ' ';
        } else if (c == '%') {
            // An escape needs three characters from the percent sign on: "%4" at the end has two
            // and is refused before text[i + 2] is read.
            if (text.size() - i < 3) return PercentResult::BadEncoding;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return PercentResult::BadEncoding;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (out.size() == maxBytes) return PercentResult::TooLong;
        out.push_back(c);
    }
    return PercentResult::Ok;
}

}  // namespace ProductServer
