#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace Engine {
namespace {

TEST(Events, HandlersRunInOrderAndRemoveTakesOneRegistration) {
    Event<int> event;
    std::vector<std::string> calls;
    auto handler = [&](int v) { calls.push_back("h" + std::to_string(v)); };
    CallbackId first = event.Add(handler);
    event.Add([&](int v) { calls.push_back("other" + std::to_string(v)); });
    event.Add(handler);
    event.Invoke(1);
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"h1", "other1", "h1", "other2", "h2"}));
}

TEST(Events, HandlersThatRemoveThemselvesRunOnce) {
    Event<> event;
    int a = 0, b = 0;
    CallbackId idA = 0, idB = 0;
    idA = event.Add([&] {
        ++a;
        event.Remove(idA);
    });
    idB = event.Add([&] {
        ++b;
        event.Remove(idB);
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(Events, AddedDuringInvokeWaitsRemovedDuringInvokeIsSkipped) {
    Event<> event;
    std::vector<std::string> calls;
    CallbackId later = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(later);
        event.Add([&] { calls.push_back("added"); });
    });
    later = event.Add([&] { calls.push_back("removed"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(Events, ClearDuringInvokeStopsTheRest) {
    Event<> event;
    int calls = 0;
    event.Add([&] {
        ++calls;
        event.Clear();
    });
    event.Add([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
}  // namespace Engine
