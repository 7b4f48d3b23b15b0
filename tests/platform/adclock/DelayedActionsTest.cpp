// The queue the substitute ad networks answer through: due order, ties and re-entrant queueing.
#include <gtest/gtest.h>

#include <string>

#include "platform/adclock/DelayedActions.h"

namespace {

TEST(DelayedActions, RunsDueActionsByTimeThenByQueueOrder) {
    Platform::DelayedActions actions;
    std::string ran;
    actions.At(2.0, [&] { ran += "late "; });
    actions.At(1.0, [&] { ran += "first "; });
    actions.At(1.0, [&] { ran += "second "; });
    actions.At(5.0, [&] { ran += "future "; });

    actions.RunDue(0.5);
    EXPECT_EQ(ran, "");
    actions.RunDue(2.0);
    EXPECT_EQ(ran, "first second late ");
    actions.RunDue(2.0);
    EXPECT_EQ(ran, "first second late ") << "an action runs once";
}

TEST(DelayedActions, ActionsQueuedWhileRunningWaitForTheNextCall) {
    Platform::DelayedActions actions;
    int outer = 0;
    int inner = 0;
    actions.At(1.0, [&] {
        ++outer;
        // Already due: a network answering "at once" still answers on a later pass.
        actions.At(0.0, [&] { ++inner; });
    });
    actions.RunDue(1.0);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    actions.RunDue(1.0);
    EXPECT_EQ(inner, 1);
}

}  // namespace
