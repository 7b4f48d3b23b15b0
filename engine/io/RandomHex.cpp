/*
 * Draws bytes from OpenSSL, or from std::random_device if that fails, and turns them into text
 * with LowerHex.
 */
#include "engine/io/RandomHex.h"

#include <openssl/rand.h>

#include <climits>
#include <random>
#include <vector>

#include "engine/io/Hex.h"
#include "engine/log/Log.h"

namespace Engine {

std::string RandomHex(size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    // RAND_bytes takes an int count, so the size test comes first and short-circuits before the
    // cast could change the value.
    if (byteCount > INT_MAX || RAND_bytes(bytes.data(), static_cast<int>(byteCount)) != 1) {
        Log::Warning("OpenSSL could not draw random bytes; the system's random device is used");
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    return LowerHex(bytes.data(), bytes.size());
}

}  // namespace Engine
