#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "tests/engine/core/TestComponents.h"

namespace Engine::Testing {
namespace {

TEST(Lifecycle, FirstFramesRunWakeEnableStartThenUpdates) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    runtime.CreateObject("a")->AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (Journal{"wake", "enable"}));
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    // Start comes after the fixed steps of the first frame, so physics steps begin a frame later.
    EXPECT_EQ(journal,
              (Journal{"wake", "enable", "start", "update", "late", "step", "update", "late"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* journal;
        bool spawned = false;
        explicit Spawner(Journal* j) : journal(j) {}
        void Update() override {
            if (spawned) return;
            spawned = true;
            GetRuntime().CreateObject("child")->AddComponent<Recorder>(journal, "child");
            journal->push_back("spawned");
        }
    };
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    runtime.CreateObject("spawner")->AddComponent<Spawner>(&journal);
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"child:wake", "child:enable", "spawned"}));
    runtime.Step(0.01f);
    EXPECT_EQ(Only(journal, "child"),
              (Journal{"child:wake", "child:enable", "child:start", "child:update", "child:late"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("sleeper");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal);
    runtime.Advance(0.1f, 0.05f);
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    EXPECT_EQ(journal, (Journal{"wake", "enable"}));
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(journal, (Journal{"wake", "enable", "disable", "enable"}));
    runtime.Step(0.05f);
    EXPECT_EQ(journal.back(), "late");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "start"), 1);
}

TEST(Lifecycle, ChildOfInactiveParentFollowsTheParent) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    SceneObject* parent = runtime.CreateObject("parent");
    SceneObject* child = runtime.CreateObject("child", parent);
    child->AddComponent<Recorder>(&journal);
    parent->SetActive(false);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(journal, (Journal{"wake", "enable", "disable"}));
    // A disabled component stays disabled when its object comes back.
    child->GetComponent<Recorder>()->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "disable");
    child->GetComponent<Recorder>()->SetEnabled(true);
    EXPECT_EQ(journal.back(), "enable");
}

TEST(Lifecycle, ConstructionHoldsWakesUntilFieldsAreSet) {
    struct Reader : Component {
        int authored = 0;
        int seenAtWake = -1;
        void Wake() override { seenAtWake = authored; }
    };
    Runtime runtime;
    Reader* reader = nullptr;
    runtime.Construct([&] {
        reader = runtime.CreateObject("r")->AddComponent<Reader>();
        reader->authored = 7;
        EXPECT_EQ(reader->seenAtWake, -1);
    });
    EXPECT_EQ(reader->seenAtWake, 7);
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesButStartsWhenEnabled) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    auto* recorder = runtime.CreateObject("a")->AddComponent<Recorder>(&journal);
    recorder->SetEnabled(false);
    runtime.Advance(0.1f, 0.05f);
    EXPECT_EQ(journal, (Journal{"wake", "enable", "disable"}));
    recorder->SetEnabled(true);
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"wake", "enable", "disable", "enable", "start", "update", "late"}));
}

TEST(Lifecycle, DestroyRunsDisableThenDestroyAtEndOfFrame) {
    struct SelfDestroyer : Component {
        Journal* journal;
        explicit SelfDestroyer(Journal* j) : journal(j) {}
        void Update() override {
            GetRuntime().Destroy(&GetSceneObject());
            journal->push_back("asked");
        }
        void LateUpdate() override { journal->push_back("late"); }
        void OnDestroy() override { journal->push_back("destroy"); }
    };
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    runtime.CreateObject("a")->AddComponent<SelfDestroyer>(&journal);
    runtime.Step(0.01f);
    // The rest of the frame still sees the object; it is gone at the end.
    EXPECT_EQ(journal, (Journal{"asked", "late", "destroy"}));
    EXPECT_EQ(runtime.Find("a"), nullptr);
    runtime.Step(0.01f);
    EXPECT_EQ(journal.size(), 3u);
}

TEST(Lifecycle, ComponentDestroyingAnotherDuringUpdateIsSafe) {
    struct Killer : Component {
        Ref<SceneObject> victim;
        void Update() override {
            if (victim) GetRuntime().DestroyNow(victim.Get());
        }
    };
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    // The victim updates after the killer, so its list slot empties while the pass runs.
    auto* killer = runtime.CreateObject("killer")->AddComponent<Killer>();
    SceneObject* victim = runtime.CreateObject("victim");
    victim->AddComponent<Recorder>(&journal);
    killer->victim = victim;
    runtime.Step(0.01f);
    EXPECT_FALSE(killer->victim);
    // Started in the start phase, destroyed before its own update came round.
    EXPECT_EQ(journal, (Journal{"wake", "enable", "start", "disable", "destroy"}));
    runtime.Step(0.01f);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("a");
    object->AddComponent<Recorder>(&journal, "a");
    runtime.Destroy(object, 0.5f);
    runtime.Advance(0.4f, 0.1f);
    EXPECT_NE(runtime.Find("a"), nullptr);
    runtime.Advance(0.2f, 0.1f);
    EXPECT_EQ(runtime.Find("a"), nullptr);
    EXPECT_EQ(journal.back(), "a:destroy");
}

TEST(Lifecycle, DestroyNowIsImmediateAndStaleRefsReadAbsent) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("a");
    SceneObject* child = runtime.CreateObject("b", object);
    Ref<SceneObject> objectRef = object;
    Ref<Recorder> componentRef = child->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(componentRef);
    runtime.DestroyNow(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(journal.back(), "destroy");
    EXPECT_TRUE(runtime.Roots().Empty());
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    SceneObject* object = runtime.CreateObject("a");
    auto* recorder = object->AddComponent<Recorder>(&journal);
    Ref<Recorder> ref = recorder;
    runtime.Destroy(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    runtime.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(object->Components().empty());
}

TEST(Lifecycle, AppPauseReachesActiveComponents) {
    struct Pausable : Component {
        std::vector<bool> calls;
        void OnAppPause(bool paused) override { calls.push_back(paused); }
    };
    Runtime runtime;
    auto* active = runtime.CreateObject("a")->AddComponent<Pausable>();
    SceneObject* off = runtime.CreateObject("b");
    auto* inactive = off->AddComponent<Pausable>();
    off->SetActive(false);
    runtime.SetAppPaused(true);
    runtime.SetAppPaused(false);
    EXPECT_EQ(active->calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(inactive->calls.empty());
}

}  // namespace
}  // namespace Engine::Testing
