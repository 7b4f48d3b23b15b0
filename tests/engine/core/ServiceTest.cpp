#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "tests/engine/core/TestComponents.h"

namespace Engine::Testing {
namespace {

// Services that write their making and their end into a journal the test keeps.
Journal* serviceJournal = nullptr;

template <int kNumber>
struct Noted : RuntimeService {
    explicit Noted(Runtime&) { serviceJournal->push_back("make:" + std::to_string(kNumber)); }
    ~Noted() override { serviceJournal->push_back("end:" + std::to_string(kNumber)); }
};

// Makes the next service while it is made, and looks itself up while it goes.
struct Needy : RuntimeService {
    explicit Needy(Runtime& runtime) : runtime_(runtime) { runtime.Service<Noted<2>>(); }
    ~Needy() override {
        serviceJournal->push_back(runtime_.FindService<Needy>() ? "needy:found" : "needy:gone");
    }
    Runtime& runtime_;
};

// Services of a layer above the engine, registered out of their written order: made when a
// runtime starts, and noting their making and their input hook while a test listens.
template <int kPlace, int kNumber>
struct AtStart : RuntimeService {
    explicit AtStart(Runtime& runtime) {
        Note("make:");
        runtime.AddPhaseHook(FramePhase::Input, [] { Note("hook:"); });
    }
    static void Note(const char* what) {
        if (serviceJournal) serviceJournal->push_back(what + std::to_string(kNumber));
    }
};
[[maybe_unused]] const bool kLateRegistered =
    RegisterStartService<AtStart<7, 3>>(ServiceLayer::Platform, 7);
[[maybe_unused]] const bool kEarlyRegistered =
    RegisterStartService<AtStart<3, 1>>(ServiceLayer::Platform, 3);
[[maybe_unused]] const bool kBesideRegistered =
    RegisterStartService<AtStart<3, 2>>(ServiceLayer::Platform, 3);

class ServiceTest : public ::testing::Test {
  protected:
    ServiceTest() { serviceJournal = &journal; }
    ~ServiceTest() override { serviceJournal = nullptr; }
    Journal journal;
};

TEST_F(ServiceTest, MadeOnFirstUseOnePerTypeAndRuntime) {
    Runtime first;
    Runtime second;
    EXPECT_EQ(first.FindService<Noted<1>>(), nullptr) << "looking makes nothing";
    Noted<1>& made = first.Service<Noted<1>>();
    EXPECT_EQ(&first.Service<Noted<1>>(), &made);
    EXPECT_EQ(first.FindService<Noted<1>>(), &made);
    EXPECT_EQ(second.FindService<Noted<1>>(), nullptr) << "each runtime has its own";
    EXPECT_NE(static_cast<void*>(&second.Service<Noted<1>>()), static_cast<void*>(&made));
    EXPECT_EQ(first.FindService<Noted<2>>(), nullptr) << "another type is another service";
}

TEST_F(ServiceTest, DestroyedNewestFirstAfterTheObjectsAndAbsentWhileTheyGo) {
    {
        Runtime runtime;
        runtime.Service<Noted<1>>();
        runtime.Service<Needy>();  // makes Noted<2> inside its own making
        runtime.Service<Noted<3>>();
        runtime.CreateObject("o")->AddComponent<Recorder>(&journal);
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"disable", "destroy", "end:3", "needy:gone", "end:2", "end:1"}));
}

TEST_F(ServiceTest, ServicesOfTheLayersAboveAreMadeAtStartInTheirWrittenOrder) {
    Runtime runtime;
    EXPECT_EQ(journal, (Journal{"make:1", "make:2", "make:3"}));
    EXPECT_NE((runtime.FindService<AtStart<7, 3>>()), nullptr) << "there before any use";
    // Their hooks run in that order, whatever the game adds later runs after them.
    runtime.AddPhaseHook(FramePhase::Input, [this] { journal.push_back("game"); });
    journal.clear();
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"hook:1", "hook:2", "hook:3", "game"}));
}

TEST(PhaseHookOrder, EngineServicesRunInTheWrittenOrderThenOtherHooksAsAdded) {
    Journal journal;
    Runtime runtime;
    auto note = [&journal](const char* what) {
        return [&journal, what] { journal.push_back(what); };
    };
    // Added in the wrong order on purpose: the order of first use must not matter.
    runtime.AddPhaseHook(FramePhase::Input, note("game:first"));
    runtime.AddPhaseHook(FramePhase::Input, EngineService::Http, note("http"));
    runtime.AddPhaseHook(FramePhase::Input, EngineService::Input, note("input"));
    runtime.AddPhaseHook(FramePhase::Input, note("game:second"));
    runtime.AddPhaseHook(FramePhase::Input, EngineService::Window, note("window"));
    runtime.AddPhaseHook(FramePhase::Render, EngineService::Audio, note("audio"));
    runtime.AddPhaseHook(FramePhase::Render, EngineService::Render, note("render:draw"));
    runtime.AddPhaseHook(FramePhase::Render, EngineService::Render, note("render:after"));
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"window", "input", "http", "game:first", "game:second",
                                "render:draw", "render:after", "audio"}));
}

TEST(PhaseHookOrder, ServiceHookAddedDuringItsPhaseJoinsInItsPlaceNextFrame) {
    Journal journal;
    Runtime runtime;
    runtime.AddPhaseHook(FramePhase::Update, [&] {
        journal.push_back("game");
        if (runtime.GetTime().frameCount == 1) {
            runtime.AddPhaseHook(FramePhase::Update, EngineService::Navigation,
                                 [&] { journal.push_back("navigation"); });
        }
    });
    runtime.Step(0.01f);
    runtime.Step(0.01f);
    EXPECT_EQ(journal, (Journal{"game", "navigation", "game"}));
}

}  // namespace
}  // namespace Engine::Testing
