/*
 * Checks that a list of references takes each target once, and that removing one entry also drops
 * those whose target has been destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/RefList.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct Listed : Component {};

TEST(RefList, ListsEachTargetOnceAndARemovalDropsTheDestroyedToo) {
    Runtime runtime;
    Listed* kept = runtime.CreateObject("Kept")->AddComponent<Listed>();
    Listed* gone = runtime.CreateObject("Gone")->AddComponent<Listed>();
    Listed* removed = runtime.CreateObject("Removed")->AddComponent<Listed>();
    std::vector<Ref<Listed>> list;
    // Five adds with two repeats leave three entries.
    for (Listed* target : {kept, gone, kept, removed, gone})
        AddOnce(list, *target);
    ASSERT_EQ(list.size(), 3u);

    runtime.DestroyNow(&gone->GetSceneObject());
    // One call takes out two entries, the named one and the destroyed one.
    RemoveAndPrune(list, *removed);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Get(), kept);
}

}  // namespace
}  // namespace Engine
