// Developer signatures are stored and compared as SHA-256 digests.
#pragma once

#include <string>
#include <string_view>

namespace ProductServer {

// Lower-case hexadecimal SHA-256 of the signature text; throws when OpenSSL fails.
std::string SignatureDigest(std::string_view signature);

// Compares two digests in time independent of where they differ.
bool DigestsEqual(std::string_view a, std::string_view b);

}  // namespace ProductServer
