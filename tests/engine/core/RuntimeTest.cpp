/*
 * Checks which runtime counts as current while several are alive: the one made last among the
 * survivors, or none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

TEST(CurrentRuntime, IsTheNewestLiveRuntimeWhateverOrderTheyEnd) {
    // Three runtimes end in every order; after each end the newest survivor is current.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1},
                                                  {1, 0, 2}, {1, 2, 0}, {2, 0, 1}};
    // Each order below also ends with no runtime left, so every pass starts from null again.
    EXPECT_EQ(Runtime::Current(), nullptr);
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(::testing::Message() << order[0] << order[1] << order[2]);
        std::unique_ptr<Runtime> runtimes[3];
        for (auto& runtime : runtimes)
            runtime = std::make_unique<Runtime>();
        EXPECT_EQ(Runtime::Current(), runtimes[2].get());
        for (int index : order) {
            runtimes[index].reset();
            // The array is in order of making, so the last one still set is the newest. Order 2,
            // 0, 1 expects runtime 1, runtime 1 again, then null.
            Runtime* newest = nullptr;
            for (auto& runtime : runtimes) {
                if (runtime) newest = runtime.get();
            }
            EXPECT_EQ(Runtime::Current(), newest);
        }
    }
}

}  // namespace
}  // namespace Engine
