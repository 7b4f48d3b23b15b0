#pragma once
// Bytes as lower-case hexadecimal text, two digits per byte in byte order: the form digests
// and random identifiers are written in.
#include <cstddef>
#include <string>

namespace Engine {

inline std::string LowerHex(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xF];
    }
    return hex;
}

}  // namespace Engine
