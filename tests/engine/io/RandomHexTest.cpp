#include "engine/io/RandomHex.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomHex, WritesTwoLowerCaseDigitsPerByte) {
    for (size_t bytes : {0u, 1u, 16u, 33u}) {
        const std::string hex = Engine::RandomHex(bytes);
        EXPECT_EQ(hex.size(), 2 * bytes);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
    }
}

// Identifiers drawn here must differ even where the runtime's seeded generators repeat.
TEST(RandomHex, DrawsDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(seen.insert(Engine::RandomHex(16)).second);
}

}  // namespace
