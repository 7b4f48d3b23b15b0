// HTTPS always verifies the server: a self-signed certificate is refused.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/Http.h"
#include "tests/engine/net/TestServer.h"

namespace {

using namespace std::chrono_literals;

// A certificate for 127.0.0.1 signed by its own key, valid for an hour.
struct SelfSigned {
    // The subject is also set as the issuer, which makes the certificate self-signed. Signing
    // comes last because the signature covers the fields set before it. Version 2 stands for X.509
    // v3, as the numbering starts at zero.
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    // The certificate holds its own reference to the public key, so key and certificate are freed
    // separately.
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(Https, RefusesAServerWhoseCertificateItCannotVerify) {
    // Declared before the server, so the key and certificate outlive the server that uses them.
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    EngineTest::TestServer server(std::make_unique<httplib::SSLServer>(identity.cert, identity.key),
                                  true);
    // Atomic because the handler would set it on a server thread while the test reads it here.
    std::atomic<bool> served = false;
    server.Routes().Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("secret", "text/plain");
    });
    server.Start();

    Engine::Runtime runtime;
    auto request = runtime.Service<Engine::HttpClient>().Get(server.Url("/secret"));
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(request->Outcome(), Engine::HttpOutcome::ConnectionError);
    // The text has to mention the certificate; otherwise a server that could not be reached at all
    // would pass as well.
    EXPECT_NE(request->ErrorText().find("certificate"), std::string::npos) << request->ErrorText();
    EXPECT_EQ(request->Text(), "");
    // The handler never ran, so the client gave up during the handshake, before it sent its
    // request.
    EXPECT_FALSE(served);
}

}  // namespace
