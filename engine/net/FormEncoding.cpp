/*
 * Builds the body of a form POST by escaping names and values byte by byte, so the separators '&'
 * and '=' stay unambiguous.
 */
#include "engine/net/Http.h"

namespace Engine {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Spaces become %20 rather than '+': every form decoder reads %20, not every one reads '+'.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            out += c;
            continue;
        }
        // The high half comes first: byte 0xC3 becomes %C3.
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
}

}  // namespace

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty first pair leaves "=" in the body, so this test misses no separator.
        if (!body.empty()) body += '&';
        AppendEscaped(body, name);
        body += '=';
        AppendEscaped(body, value);
    }
    return body;
}

}  // namespace Engine
