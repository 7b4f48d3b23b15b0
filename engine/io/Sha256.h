#pragma once
// SHA-256 digests (OpenSSL), for tamper hashes and file checks.
#include <string>
#include <string_view>

namespace Engine {

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits, two per byte in byte
// order. Returns an empty string only if OpenSSL itself fails (logged).
std::string Sha256Hex(std::string_view bytes);

}  // namespace Engine
