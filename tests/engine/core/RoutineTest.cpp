/*
 * Runs coroutines on a runtime whose frames are stepped by hand and checks when each kind of wait
 * lets them go on. A routine runs within StartRoutine up to its first wait, and its later parts
 * run inside Step or Advance. The routines write into the log and time stamps of a Host component,
 * or into counters of the test, which are read between steps. The later tests cover the ways a
 * routine ends: stopped, its object deactivated or destroyed, or an exception thrown.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

struct Host : Component {
    std::vector<std::string> log;
    // Real times at which the two waits passed; -1 means not passed yet.
    double stampGame = -1, stampReal = -1;
};

class Routines : public ::testing::Test {
  protected:
    // Members are initialised in the order written, so the runtime has to come first: the two
    // below are taken from it.
    Runtime runtime;
    Host* host = runtime.CreateObject("host")->AddComponent<Host>();
    const Time& time = runtime.GetTime();
};

// Both stamps read the real clock, even the one after the game-time wait, so a test can measure
// how long a game wait lasted in real time.
Routine WaitGameThenReal(Host& host, float game, float real) {
    host.log.push_back("begin");
    co_await WaitSeconds(game);
    host.stampGame = host.GetRuntime().GetTime().realTime;
    co_await WaitRealSeconds(real);
    host.stampReal = host.GetRuntime().GetTime().realTime;
    host.log.push_back("end");
}

TEST_F(Routines, RunsAtOnceUpToTheFirstWait) {
    host->StartRoutine(WaitGameThenReal(*host, 1, 1));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, GameTimeWaitsSlowDownWithTimeScaleRealTimeWaitsDoNot) {
    runtime.GetTime().timeScale = 0.01f;
    // At scale 0.01, a wait of 0.01 s of game time lasts 1 s of real time. The second wait ignores
    // the scale and lasts 0.5 s.
    host->StartRoutine(WaitGameThenReal(*host, 0.01f, 0.5f));
    runtime.Advance(0.9f, 0.1f);
    EXPECT_EQ(host->stampGame, -1);  // 0.9 s real = 0.009 s of game time
    // Now 1.1 s have passed, so the game wait ended at about 1.0 s.
    runtime.Advance(0.2f, 0.1f);
    EXPECT_NEAR(host->stampGame, 1.0, 0.05);
    runtime.Advance(0.6f, 0.1f);
    // A wait ends on a frame, so it can overrun by up to one frame of 0.1 s; the tolerance is just
    // above that.
    EXPECT_NEAR(host->stampReal - host->stampGame, 0.5, 0.11);
    EXPECT_EQ(host->log.back(), "end");
}

TEST_F(Routines, ZeroTimeScaleFreezesGameWaitsOnly) {
    runtime.GetTime().timeScale = 0;
    RoutineId id = host->StartRoutine(WaitGameThenReal(*host, 0.1f, 0.1f));
    // Twenty frames pass without any game time, so the first wait cannot end and the real-time
    // wait behind it is never reached.
    runtime.Advance(2.0f, 0.1f);
    EXPECT_TRUE(host->IsRoutineRunning(id));
    EXPECT_EQ(host->stampGame, -1);
}

// Logs the frame number before each wait, so every entry names the frame in which the routine was
// running.
Routine CountFrames(Host& host, int frames) {
    for (int i = 0; i < frames; ++i) {
        host.log.push_back("frame " + std::to_string(host.GetRuntime().GetTime().frameCount));
        co_await NextFrame();
    }
}

TEST_F(Routines, NextFrameResumesOncePerFrameNeverInTheSameFrame) {
    runtime.Step(0.01f);  // frame 1
    host->StartRoutine(CountFrames(*host, 3));
    // Five frames, 2 to 6. The start logged frame 1, frames 2 and 3 add an entry each, and the
    // resume in frame 4 only leaves the loop.
    runtime.Advance(0.05f, 0.01f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

// Has no end of its own: it counts until it is stopped or the runtime goes. The run at the start
// counts as one.
Routine CountResumes(int& resumes) {
    while (true) {
        ++resumes;
        co_await NextFrame();
    }
}

// More waits than the queues first hold, some queued between frames and some by an update
// inside the first frame: every routine resumes once per frame, from the frame after it began.
TEST_F(Routines, EveryOneOfManyNextFrameWaitsResumesOncePerFrame) {
    constexpr int kEarly = 150, kInFrame = 100;
    std::vector<int> early(kEarly), inFrame(kInFrame);
    for (int& resumes : early)
        host->StartRoutine(CountResumes(resumes));
    struct Starter : Component {
        std::vector<int>* counters = nullptr;
        void Update() override {
            // Null until the test hands over the counters, and null again after the first update,
            // so the routines start once.
            if (!counters) return;
            for (int& resumes : *counters)
                StartRoutine(CountResumes(resumes));
            counters = nullptr;
        }
    };
    runtime.CreateObject("starter")->AddComponent<Starter>()->counters = &inFrame;
    runtime.Advance(0.03f, 0.01f);  // three frames
    for (int resumes : early)
        EXPECT_EQ(resumes, 4);  // at the start, then in frames 1 to 3
    for (int resumes : inFrame)
        EXPECT_EQ(resumes, 3);  // in frame 1's update, then in frames 2 and 3
}

// A stopped routine's queued wait must not resume the routine that takes over its slot.
TEST_F(Routines, WaitOfAStoppedRoutineNeverResumesItsSuccessor) {
    int first = 0, second = 0;
    // The first routine has already run up to its wait when it is stopped, which leaves that wait
    // behind with nobody to resume.
    host->StopRoutine(host->StartRoutine(CountResumes(first)));
    RoutineId id = host->StartRoutine(CountResumes(second));
    runtime.Advance(0.03f, 0.01f);
    EXPECT_EQ(first, 1);
    // One run at the start and one in each of three frames; a leftover wait that also resumed this
    // routine would push the count past 4.
    EXPECT_EQ(second, 4);
    EXPECT_TRUE(host->IsRoutineRunning(id));
    EXPECT_EQ(runtime.Routines().RunningCount(), 1u);
}

TEST_F(Routines, WaitUntilIsCheckedEachFrameAndPassesAtOnceWhenTrue) {
    bool open = false;
    // The flag is a reference parameter, so the condition reads the test's own variable and sees
    // it change between frames.
    auto gate = [](Host& h, bool& flag) -> Routine {
        co_await WaitUntil([&] { return flag; });
        h.log.push_back("through");
    };
    host->StartRoutine(gate(*host, open));
    runtime.Advance(0.1f, 0.01f);
    EXPECT_TRUE(host->log.empty());
    open = true;
    runtime.Step(0.01f);
    EXPECT_EQ(host->log.size(), 1u);
    host->StartRoutine(gate(*host, open));  // already true: no wait at all
    EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    auto* late = runtime.CreateObject("late")->AddComponent<Late>();
    late->log = &host->log;
    runtime.Step(0.01f);
    // Drops what the first frame logged, so that only the two frames below are compared.
    host->log.clear();
    auto waitEnd = [](Host& h) -> Routine {
        co_await EndOfFrame();
        h.log.push_back("end of frame");
    };
    struct Starter : Component {
        Host* host;
        // Holds the function that makes the routine, as the routine has to be made and started
        // inside an update.
        std::function<Routine(Host&)> make;
        bool done = false;
        void Update() override {
            if (!done) host->StartRoutine(make(*host));
            done = true;
        }
    };
    auto* starter = runtime.CreateObject("starter")->AddComponent<Starter>();
    starter->host = host;
    starter->make = waitEnd;
    runtime.Step(0.01f);  // the starter's first frame: its update starts the routine
    runtime.Step(0.01f);
    // The first two entries belong to one frame: the routine started in its update, yet went on
    // only after the late update. The last one is from the frame after, where the routine has
    // already ended.
    EXPECT_EQ(host->log, (std::vector<std::string>{"late", "end of frame", "late"}));
}

TEST_F(Routines, NestedRoutineFinishesBeforeTheParentGoesOn) {
    auto child = [](Host& h) -> Routine {
        h.log.push_back("child begin");
        co_await WaitSeconds(0.1f);
        h.log.push_back("child end");
    };
    // A coroutine lambda reads its captures from the lambda object, not from a copy in the
    // coroutine. `parent` must therefore live until the routine ends, which it does as a local of
    // the test.
    auto parent = [child](Host& h) -> Routine {
        co_await child(h);
        h.log.push_back("parent after child");
    };
    host->StartRoutine(parent(*host));
    // The child began within StartRoutine, through the parent. Its end and the rest of the parent
    // come in these frames.
    runtime.Advance(0.2f, 0.05f);
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"child begin", "child end", "parent after child"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

// An operation that the test completes by hand, by setting the flag.
struct Pending : AsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
};

TEST_F(Routines, AwaitingAnOperationResumesAfterItIsDone) {
    auto op = std::make_shared<Pending>();
    auto wait = [](Host& h, std::shared_ptr<Pending> operation) -> Routine {
        // The await gives back the awaited operation, so a routine can read its result without
        // keeping another pointer to it.
        auto same = co_await operation;
        h.log.push_back(same == operation ? "same" : "other");
    };
    host->StartRoutine(wait(*host, op));
    runtime.Advance(0.1f, 0.01f);
    EXPECT_TRUE(host->log.empty());
    op->done = true;
    runtime.Step(0.01f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"same"}));
}

TEST_F(Routines, StopOneStopAllAndStopFromInside) {
    RoutineId a = host->StartRoutine(CountFrames(*host, 100));
    RoutineId b = host->StartRoutine(CountFrames(*host, 100));
    host->StopRoutine(a);
    EXPECT_FALSE(host->IsRoutineRunning(a));
    EXPECT_TRUE(host->IsRoutineRunning(b));
    host->StopAllRoutines();
    EXPECT_FALSE(host->IsRoutineRunning(b));
    // Both routines logged once at their start; after the stops, ten frames must add nothing to
    // that.
    size_t entries = host->log.size();
    runtime.Advance(0.1f, 0.01f);
    EXPECT_EQ(host->log.size(), entries);

    auto selfStop = [](Host& h) -> Routine {
        co_await NextFrame();
        // A coroutine can be suspended only at a co_await, so a stop from inside takes effect at
        // the next one and the lines up to there still run.
        h.StopAllRoutines();
        h.log.push_back("still running until the next wait");
        co_await NextFrame();
        h.log.push_back("never");
    };
    host->StartRoutine(selfStop(*host));
    runtime.Advance(0.05f, 0.01f);
    EXPECT_EQ(host->log.back(), "still running until the next wait");
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(Routines, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    RoutineId id = host->StartRoutine(CountFrames(*host, 100));
    host->GetSceneObject().SetActive(false);
    EXPECT_FALSE(host->IsRoutineRunning(id));
    // Must be active again before the next start, which would otherwise be refused.
    host->GetSceneObject().SetActive(true);

    // Disabling only the component keeps them running.
    id = host->StartRoutine(CountFrames(*host, 100));
    host->SetEnabled(false);
    runtime.Step(0.01f);
    EXPECT_TRUE(host->IsRoutineRunning(id));

    runtime.DestroyNow(&host->GetSceneObject());
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
    // Runs frames after the destruction, where a wait still queued would resume a routine whose
    // host is gone.
    runtime.Advance(0.05f, 0.01f);
}

TEST_F(Routines, RoutineThatDestroysItsOwnObjectEndsSafely) {
    auto suicide = [](Host& h) -> Routine {
        co_await NextFrame();
        // From here on `h` refers to a destroyed component, so the routine touches nothing of it
        // and only waits.
        h.GetRuntime().DestroyNow(&h.GetSceneObject());
        co_await NextFrame();
    };
    host->StartRoutine(suicide(*host));
    runtime.Advance(0.05f, 0.01f);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
    // The host's object was the only one, so no roots are left.
    EXPECT_TRUE(runtime.Roots().Empty());
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    LogCapture capture;
    host->GetSceneObject().SetActive(false);
    // Id 0 stands for no routine started.
    EXPECT_EQ(host->StartRoutine(CountFrames(*host, 1)), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"host\" is inactive"));
}

TEST_F(Routines, ExceptionEndsTheRoutineWithAnErrorLine) {
    LogCapture capture;
    auto thrower = [](Host&) -> Routine {
        co_await NextFrame();
        // Thrown after a wait, so it arises inside Advance and not in StartRoutine. Advance must
        // not let it out, as that would fail the test.
        throw std::runtime_error("boom");
    };
    host->StartRoutine(thrower(*host));
    runtime.Advance(0.05f, 0.01f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace Engine
