/*
 * Pins down what an event does when its handlers change, above all while it is being invoked.
 * Handlers write to local counters or a call list, which the tests compare after Invoke. A handler
 * added with an owner counts only as long as that Object lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {
namespace {

TEST(Events, HandlersRunInOrderAndRemoveTakesOneRegistration) {
    Event<int> event;
    std::vector<std::string> calls;
    auto handler = [&](int v) { calls.push_back("h" + std::to_string(v)); };
    // The id stands for one registration, not for the callable, which is added twice. Invoke(1)
    // gives h1, other1, h1; with the first removed, Invoke(2) gives other2, h2.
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
    // Captured by reference, since Add returns an id only after its lambda exists; the handlers
    // read it when they run.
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
    // The first handler runs again: its Remove meets an id already gone, and the handler it adds
    // waits once more, so "added" appears once, not twice.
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

// An owner without a runtime: scene objects and components are Objects too.
struct Owner : Object {};

TEST(Events, OwnedHandlerIsSkippedAndDroppedOnceItsOwnerIsGone) {
    Event<int> event;
    std::vector<std::string> calls;
    auto owner = std::make_unique<Owner>();
    event.Add(*owner, [&](int v) { calls.push_back("owned" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("free" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(event.Count(), 2u);
    owner.reset();
    // No Invoke lies between the owner's end and this count, so Count must not rely on one to
    // leave out dead handlers.
    EXPECT_EQ(event.Count(), 1u);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"owned1", "free1", "free2"}));
}

TEST(Events, OwnerDestroyedByAnEarlierHandlerIsSkippedInTheSameInvocation) {
    Event<> event;
    auto owner = std::make_unique<Owner>();
    int ownedCalls = 0;
    // The owner is still alive when Invoke begins, so a check made once at the start would miss
    // its end; it has to come at each handler's turn.
    event.Add([&] { owner.reset(); });
    event.Add(*owner, [&] { ++ownedCalls; });
    event.Invoke();
    EXPECT_EQ(ownedCalls, 0);
    EXPECT_EQ(event.Count(), 1u);  // the handler that destroyed it
}

TEST(Events, HandlersOfDeadOwnersDoNotPileUpInAnEventThatNeverFires) {
    Event<> event;
    // Every handler holds the token; the count shows how many the event still keeps.
    auto token = std::make_shared<int>(0);
    for (int i = 0; i < 100; ++i) {
        Owner owner;
        event.Add(owner, [token] {});
    }
    CallbackId last = event.Add([] {});
    // With every handler kept, the use count would be 101. A count of 1 leaves just the local
    // token, although no Invoke ever ran to clear the list.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_TRUE(event.Contains(last));
}

}  // namespace
}  // namespace Engine
