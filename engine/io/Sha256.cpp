/*
 * Hashes bytes with OpenSSL's one-shot digest call and turns the result into hexadecimal text.
 */
#include "engine/io/Sha256.h"

#include <openssl/evp.h>

#include "engine/io/Hex.h"
#include "engine/log/Log.h"

namespace Engine {

std::string Sha256Hex(std::string_view bytes) {
    // Sized for OpenSSL's largest digest; length then tells how many bytes SHA-256 filled, 32.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        Log::Error("SHA-256: OpenSSL could not compute the digest");
        return {};
    }
    return LowerHex(digest, length);
}

}  // namespace Engine
