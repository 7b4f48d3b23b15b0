#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "tests/engine/core/TestComponents.h"

namespace Engine::Testing {
namespace {

// Writes every call a frame makes to it into the journal, and in its first update asks for
// what the end of the frame does: a destruction and a scene change.
class Actor : public Component {
  public:
    Actor(Journal* journal, Ref<SceneObject> doomed) : journal_(journal), doomed_(doomed) {}
    void Start() override {
        journal_->push_back("start");
        StartRoutine(Waits());
        CallLater(0, [this] { journal_->push_back("delayed:now"); });
        CallLater(GetRuntime().GetTime().fixedDeltaTime,
                  [this] { journal_->push_back("delayed:next"); });
    }
    void PhysicsStep() override { journal_->push_back("step"); }
    void Update() override {
        journal_->push_back("update");
        if (GetRuntime().GetTime().frameCount != 2) return;
        GetRuntime().Destroy(doomed_.Get());
        GetRuntime().Scenes().Load("Next");
    }
    void LateUpdate() override { journal_->push_back("late"); }

  private:
    Routine Waits() {
        journal_->push_back("routine:begin");
        co_await NextFrame();
        journal_->push_back("routine:next-frame");
        co_await EndOfFrame();
        journal_->push_back("routine:end-of-frame");
    }
    Journal* journal_;
    Ref<SceneObject> doomed_;
};

class Doomed : public Component {
  public:
    explicit Doomed(Journal* journal) : journal_(journal) {}
    void OnDestroy() override { journal_->push_back("doomed:destroy"); }

  private:
    Journal* journal_;
};

TEST(FrameOrder, StepRunsPhasesHooksAndComponentsInTheWrittenOrder) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    const char* names[] = {"input",  "fixed",     "update", "animation",
                           "tweens", "interface", "render"};
    for (int phase = 0; phase < static_cast<int>(FramePhase::Count); ++phase) {
        runtime.AddPhaseHook(static_cast<FramePhase>(phase), [&journal, name = names[phase]] {
            journal.push_back(std::string("hook:") + name);
        });
    }
    runtime.Scenes().Register("Next", [&](Runtime&) { journal.push_back("scene:build"); });
    runtime.Scenes().onActiveSceneChanged.Add(
        [&](const std::string&, const std::string&) { journal.push_back("scene:changed"); });
    SceneObject* doomed = runtime.CreateObject("doomed");
    doomed->AddComponent<Doomed>(&journal);
    SceneObject* actor = runtime.CreateObject("actor");
    actor->AddComponent<Actor>(&journal, doomed);
    runtime.MarkPersistent(actor);

    // Exactly one fixed step per frame.
    runtime.Step(runtime.GetTime().fixedDeltaTime);
    runtime.Step(runtime.GetTime().fixedDeltaTime);

    EXPECT_EQ(journal, (Journal{
                           // frame 1: the fixed step comes before the actor has started
                           "hook:input",
                           "hook:fixed",
                           "start",
                           "routine:begin",
                           "update",
                           "hook:update",
                           "delayed:now",
                           "hook:animation",
                           "late",
                           "hook:tweens",
                           "hook:interface",
                           "hook:render",
                           // frame 2
                           "hook:input",
                           "step",
                           "hook:fixed",
                           "update",
                           "hook:update",
                           "routine:next-frame",
                           "delayed:next",
                           "hook:animation",
                           "late",
                           "hook:tweens",
                           "hook:interface",
                           "hook:render",
                           // end of frame 2: waits, destruction, then the scene change
                           "routine:end-of-frame",
                           "doomed:destroy",
                           "scene:build",
                           "scene:changed",
                       }));
}

TEST(FrameOrder, HooksAddedDuringTheirPhaseRunFromTheNextFrame) {
    Runtime runtime;
    int added = 0;
    int calls = 0;
    runtime.AddPhaseHook(FramePhase::Update, [&] {
        // Enough new hooks to move the list while this one runs.
        if (added++ == 0) {
            for (int i = 0; i < 64; ++i)
                runtime.AddPhaseHook(FramePhase::Update, [&] { ++calls; });
        }
    });
    runtime.Step(0.01f);
    EXPECT_EQ(calls, 0);
    runtime.Step(0.01f);
    EXPECT_EQ(calls, 64);
}

// A component that counts its updates, and a second one that each frame does something to the
// first after the first has been updated.
struct Counted : Component {
    int updates = 0;
    int lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

TEST(FrameOrder, ComponentSwitchingItselfOffAndOnInItsUpdateIsUpdatedOnce) {
    struct Blinker : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            SetEnabled(false);
            SetEnabled(true);
        }
    };
    Runtime runtime;
    auto* blinker = runtime.CreateObject("blinker")->AddComponent<Blinker>();
    runtime.Step(0.01f);
    runtime.Step(0.01f);
    EXPECT_EQ(blinker->updates, 2);
}

TEST(FrameOrder, PooledCopyHandedOutAgainLaterInTheFrameIsUpdatedOncePerFrame) {
    // The pool takes the copy back and hands it out again, as a pool does when it runs out.
    struct Pool : Component {
        Ref<SceneObject> copy;
        void Update() override {
            copy->SetActive(false);
            copy->SetActive(true);
        }
    };
    Runtime runtime;
    SceneObject* copy = runtime.CreateObject("copy");
    auto* counted = copy->AddComponent<Counted>();
    runtime.CreateObject("pool")->AddComponent<Pool>()->copy = copy;
    runtime.Step(0.01f);
    runtime.Step(0.01f);
    EXPECT_EQ(counted->updates, 2);
    EXPECT_EQ(counted->lateUpdates, 2);
}

TEST(FrameOrder, ComponentEnabledDuringAPhaseJoinsItNextFrame) {
    struct Enabler : Component {
        Ref<Counted> target;
        int phase = 0;  // 0: update, 1: late update
        void Update() override {
            if (phase == 0) target->SetEnabled(true);
        }
        void LateUpdate() override {
            if (phase == 1) target->SetEnabled(true);
        }
    };
    for (int phase : {0, 1}) {
        SCOPED_TRACE(phase == 0 ? "enabled in update" : "enabled in late update");
        Runtime runtime;
        auto* enabler = runtime.CreateObject("enabler")->AddComponent<Enabler>();
        auto* target = runtime.CreateObject("target")->AddComponent<Counted>();
        enabler->target = target;
        enabler->phase = phase;
        runtime.Step(0.01f);  // both start and run
        target->SetEnabled(false);
        runtime.Step(0.01f);
        // Enabled in the update: the late update of that frame already sees it.
        EXPECT_EQ(target->updates, 1);
        EXPECT_EQ(target->lateUpdates, phase == 0 ? 2 : 1);
        runtime.Step(0.01f);
        EXPECT_EQ(target->updates, 2);
        EXPECT_EQ(target->lateUpdates, phase == 0 ? 3 : 2);
    }
}

}  // namespace
}  // namespace Engine::Testing
