/*
 * Checks that random draws repeat from a seed, by comparing the RandomSource services of two
 * separate runtimes. Each purpose has its own sequence, and setting a seed starts the sequences
 * over.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Fetches the generator anew for each draw, so the numbers form one sequence only if the source
// keeps a purpose's state between calls.
std::vector<uint32_t> Draws(RandomSource& source, const char* purpose, int count = 4) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(source.Generator(purpose)());
    return draws;
}

TEST(RandomSource, OneSeedRepeatsEveryPurposeAndPurposesAreApart) {
    Runtime first, second;
    RandomSource& a = first.Service<RandomSource>();
    RandomSource& b = second.Service<RandomSource>();
    a.SetSeed(7);
    b.SetSeed(7);
    // Interleaving another purpose does not shift a purpose's sequence.
    const std::vector<uint32_t> tasks = Draws(a, "tasks");
    Draws(b, "tweens", 3);
    EXPECT_EQ(Draws(b, "tasks"), tasks);
    EXPECT_NE(Draws(a, "tweens"), Draws(a, "tasks"));

    b.SetSeed(8);
    EXPECT_NE(Draws(b, "tasks"), tasks);
    b.SetSeed(7);
    EXPECT_EQ(Draws(b, "tasks"), tasks) << "a new seed restarts the sequences";
}

TEST(RandomSource, ARuntimeWithoutASeedRepeatsToo) {
    // Neither runtime calls SetSeed, so both draw from kDefaultSeed.
    Runtime first, second;
    EXPECT_EQ(first.Service<RandomSource>().Seed(), RandomSource::kDefaultSeed);
    EXPECT_EQ(Draws(first.Service<RandomSource>(), "x"),
              Draws(second.Service<RandomSource>(), "x"));
}

}  // namespace
}  // namespace Engine
