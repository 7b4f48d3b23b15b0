/*
 * Checks that a broken contract ends the process with its reason, and that DestroyNow refuses to
 * destroy code that is still running. A Misuser carries a callback and fires it from one chosen
 * lifecycle call, so each test picks both the moment and the misuse. The fatal cases die in a
 * child process; the permitted one runs in place and is read from a journal.
 */
#include "engine/core/Contract.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "tests/engine/core/TestComponents.h"

namespace Engine::Testing {
namespace {

// Runs `misuse` from inside one of its lifecycle calls.
struct Misuser : Component {
    enum When { InStart, InUpdate, InLateUpdate, InDisable };
    Misuser(When when, std::function<void(Misuser&)> misuse) : when_(when), misuse_(misuse) {}
    void Start() override { Maybe(InStart); }
    void Update() override { Maybe(InUpdate); }
    void LateUpdate() override { Maybe(InLateUpdate); }
    void OnDisable() override { Maybe(InDisable); }

  private:
    void Maybe(When when) {
        if (when == when_) misuse_(*this);
    }
    When when_;
    std::function<void(Misuser&)> misuse_;
};

class ContractDeathTest : public ::testing::Test {
  protected:
    // The threadsafe style runs the test program afresh for the child instead of going on from a
    // bare fork, where a lock held by another thread could stay locked.
    ContractDeathTest() { ::testing::FLAGS_gtest_death_test_style = "threadsafe"; }
};

TEST_F(ContractDeathTest, ABrokenContractStopsTheProgramWithItsReason) {
    ASSERT_TRUE(kContractChecks) << "tests build with contract checks";
    LogCapture log;
    EXPECT_TRUE(ContractHolds(true, "never shown"));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_DEATH(ContractHolds(false, "the call was made too early"),
                 "Programmer error: the call was made too early");
}

TEST_F(ContractDeathTest, DestroyNowFromInsideTheCodeItWouldDestroyStops) {
    ASSERT_TRUE(kContractChecks);
    struct Case {
        const char* name;
        const char* destroyed;  // the object the message names
        Misuser::When when;
        std::function<void(Misuser&)> misuse;
    };
    // The parent case belongs here because destroying the parent would take along the child, whose
    // late update is still running; the message then names "parent".
    const Case cases[] = {
        {"itself in its update", "child", Misuser::InUpdate,
         [](Misuser& self) { self.GetRuntime().DestroyNow(&self); }},
        {"its object in its start", "child", Misuser::InStart,
         [](Misuser& self) { self.GetRuntime().DestroyNow(&self.GetSceneObject()); }},
        {"its parent in its late update", "parent", Misuser::InLateUpdate,
         [](Misuser& self) { self.GetRuntime().DestroyNow(self.GetSceneObject().Parent()); }},
        {"itself while it is disabled", "child", Misuser::InDisable,
         [](Misuser& self) { self.GetRuntime().DestroyNow(&self); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runtime is built inside the statement, so it exists only in the dying child process.
        // The first three cases stop within Step; only InDisable gets as far as SetActive(false).
        EXPECT_DEATH(
            {
                Runtime runtime;
                SceneObject* parent = runtime.CreateObject("parent");
                SceneObject* child = runtime.CreateObject("child", parent);
                child->AddComponent<Misuser>(c.when, c.misuse);
                runtime.Step(0.02f);
                child->SetActive(false);
            },
            "Programmer error: DestroyNow on .*\"" + std::string(c.destroyed) + "\"");
    }
}

TEST(Contract, DestroyNowOfOtherCodeFromInsideACallDestroysAtOnce) {
    Journal journal;
    Runtime runtime;
    SceneObject* target = runtime.CreateObject("target");
    target->AddComponent<Recorder>(&journal);
    runtime.CreateObject("killer")->AddComponent<Misuser>(
        Misuser::InUpdate, [&journal, target = Ref<SceneObject>(target)](Misuser& self) {
            // Drops what the target has logged so far, such as its wake, so the journal shows just
            // what DestroyNow causes.
            journal.clear();
            self.GetRuntime().DestroyNow(target.Get());
            // Written straight after the call: "gone" behind "disable" and "destroy" shows that
            // nothing waited for the end of the frame.
            journal.push_back(target ? "still there" : "gone");
        });
    runtime.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"disable", "destroy", "gone"}));
}

}  // namespace
}  // namespace Engine::Testing
