#include "src/game/gameplay/IdleCopySet.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Indices on both sides of the word (64) and summary (64 * 64) boundaries.
constexpr size_t kEdges[] = {0, 1, 63, 64, 65, 4095, 4096, 4097, 70000};

TEST(IdleCopySet, FirstIsTheSmallestAcrossWordsAndSummaries) {
    IdleCopySet set;
    EXPECT_EQ(set.First(), -1);
    std::set<size_t> expected;
    // Inserted largest first, so the smallest is never simply the last one in.
    for (auto it = std::rbegin(kEdges); it != std::rend(kEdges); ++it) {
        set.Insert(*it);
        expected.insert(*it);
        EXPECT_EQ(set.First(), static_cast<int>(*expected.begin()));
    }
    EXPECT_EQ(set.Size(), expected.size());
    // Taken out smallest first, as the pool takes them: by look-up and removal, and in one
    // pass, alternately, so each leaves what the other expects.
    for (bool inOnePass = false; !expected.empty(); inOnePass = !inOnePass) {
        const int smallest = static_cast<int>(*expected.begin());
        if (inOnePass) {
            ASSERT_EQ(set.TakeFirst(), smallest);
        } else {
            ASSERT_EQ(set.First(), smallest);
            set.Erase(*expected.begin());
        }
        expected.erase(expected.begin());
        EXPECT_EQ(set.Size(), expected.size());
        EXPECT_EQ(set.First(), expected.empty() ? -1 : static_cast<int>(*expected.begin()));
    }
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(set.TakeFirst(), -1);
}

TEST(IdleCopySet, RepeatsAndUnknownIndicesChangeNothing) {
    IdleCopySet set;
    set.Insert(64);
    set.Insert(64);
    EXPECT_EQ(set.Size(), 1u);
    set.Erase(63);     // same word, not in the set
    set.Erase(99999);  // beyond everything ever inserted
    EXPECT_EQ(set.First(), 64);
    // Emptying a word clears its summary bit, so a later word is found.
    set.Insert(4100);
    set.Erase(64);
    EXPECT_EQ(set.First(), 4100);
    set.Erase(64);
    EXPECT_EQ(set.Size(), 1u);
}

}  // namespace
