#include "apps/product-server/Signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace ProductServer {
namespace {

// A digest context per thread, set up for SHA-256 once. OpenSSL's one-shot SHA256() looks the
// algorithm up in its provider store on every call, under a lock all the server's workers
// share: with eight threads each call took ten times as long as with one.
class Sha256Context {
  public:
    Sha256Context() : context_(EVP_MD_CTX_new()) {
        EVP_MD* method = EVP_MD_fetch(nullptr, "SHA2-256", nullptr);
        ready_ = context_ && method && EVP_DigestInit_ex2(context_, method, nullptr) == 1;
        // The context keeps its own reference.
        EVP_MD_free(method);
    }
    ~Sha256Context() { EVP_MD_CTX_free(context_); }
    Sha256Context(const Sha256Context&) = delete;
    Sha256Context& operator=(const Sha256Context&) = delete;

    // Fills digest; false when OpenSSL fails.
    bool Digest(std::string_view text, unsigned char (&digest)[EVP_MAX_MD_SIZE],
                unsigned int& length) {
        // No algorithm given: the one set up at first is started afresh.
        return ready_ && EVP_DigestInit_ex2(context_, nullptr, nullptr) == 1 &&
               EVP_DigestUpdate(context_, text.data(), text.size()) == 1 &&
               EVP_DigestFinal_ex(context_, digest, &length) == 1;
    }

  private:
    EVP_MD_CTX* const context_;
    bool ready_ = false;
};

}  // namespace

std::string SignatureDigest(std::string_view signature) {
    thread_local Sha256Context context;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context.Digest(signature, digest, length)) {
        throw std::runtime_error("SHA-256 of a signature failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

bool DigestsEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace ProductServer
