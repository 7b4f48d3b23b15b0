#pragma once
// Unpredictable identifiers: bytes from the system's cryptographic generator (OpenSSL), written
// as lower-case hexadecimal. Unlike the runtime's seeded generators (engine/core/Random.h),
// which repeat a run on purpose, two draws here never repeat, not across runs nor installs, so
// they may name things that a server must tell apart (16 bytes: 128 bits).
#include <cstddef>
#include <string>

namespace Engine {

// `byteCount` random bytes as 2 * byteCount hexadecimal digits. Should OpenSSL's generator
// fail, the system's random device fills in, with one warning.
std::string RandomHex(size_t byteCount);

}  // namespace Engine
