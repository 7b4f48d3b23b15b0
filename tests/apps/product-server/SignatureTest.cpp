#include "apps/product-server/Signature.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ProductServer {
namespace {

struct KnownDigest {
    const char* text;
    const char* digest;
};

// Standard SHA-256 test vectors.
const KnownDigest kKnown[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
};

TEST(SignatureDigest, MatchesKnownDigestsCallAfterCall) {
    // The context each thread keeps is started afresh per call: repeats give the same digest.
    for (int round = 0; round < 3; ++round) {
        for (const KnownDigest& known : kKnown)
            EXPECT_EQ(SignatureDigest(known.text), known.digest) << known.text;
    }
}

TEST(SignatureDigest, EveryThreadGetsTheSameDigests) {
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            for (int round = 0; round < 100; ++round)
                results[i] += SignatureDigest(kKnown[round % 3].text);
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::string expected;
    for (int round = 0; round < 100; ++round)
        expected += kKnown[round % 3].digest;
    for (const std::string& result : results)
        EXPECT_EQ(result, expected);
}

TEST(SignatureDigest, ComparesDigestsByEveryByte) {
    EXPECT_TRUE(DigestsEqual(SignatureDigest("abc"), kKnown[1].digest));
    EXPECT_FALSE(DigestsEqual(SignatureDigest("abd"), kKnown[1].digest));
    EXPECT_FALSE(DigestsEqual("ab", "abc"));
}

}  // namespace
}  // namespace ProductServer
