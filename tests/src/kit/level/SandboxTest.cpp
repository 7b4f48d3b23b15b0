// Sandbox mode: the day clock and the order of tasks across completions and scene loads.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

#include "tests/src/kit/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using Controllers::Sequences;

// Runs the sandbox through its day clock and its tasks. Sandbox() builds a scene with three tasks,
// and ShownTask() reads back which one is visible and compares it with the controller's own
// number. The number also lives in the game manager as SandboxLevel, which outlasts the scene, so
// a completion or a fresh load carries on from there. The clock ticks at once when the scene runs
// and then once a second, so tests stop half a second between ticks.
class SandboxTest : public LevelFixture {
  protected:
    // A sandbox of three tasks, opened on its own.
    LevelScene Sandbox(Sequences order, float gameplayMinutes = 4, bool briefing = false) {
        return Build({{0}}, [&](Vrenn_GameController& g) {
            g.ModeType = GameMode::SandboxMode;
            g.EnableSandboxBriefing = briefing;
            g.SandboxLevel.TaskSequence = order;
            g.SandboxLevel.GameplayMinutes = gameplayMinutes;
            // Names and texts count from 1 so that they agree with currentSandboxLevel, which is
            // the list index plus one.
            for (int i = 1; i <= 3; ++i)
                g.SandboxLevel.TaskData.push_back(
                    {Runtime().CreateObject("Task" + std::to_string(i)),
                     "Task " + std::to_string(i)});
        });
    }

    // The task shown, checked against the controller's number for it.
    static int ShownTask(const Vrenn_GameController& g) {
        // 0 stands for no task shown. EXPECT is used because an ASSERT cannot be used in a
        // function that returns a value.
        int shown = 0;
        for (size_t i = 0; i < g.SandboxLevel.TaskData.size(); ++i) {
            if (Active(g.SandboxLevel.TaskData[i].TaskObject)) {
                EXPECT_EQ(shown, 0) << "two tasks shown";
                shown = static_cast<int>(i + 1);
            }
        }
        EXPECT_EQ(shown, g.currentSandboxLevel);
        return shown;
    }
};

TEST_F(SandboxTest, FourGameplayMinutesAdvanceSixInGameMinutesPerTick) {
    LevelScene scene = Sandbox(Sequences::Sequential);
    Vrenn_GameController& g = *scene.controller;
    // A day of 1440 in-game minutes in 4 real ones is 360 game seconds per second. One tick
    // therefore adds 6 minutes: 00:06 on the first frame, 00:12 a second later, which is also 0.2
    // hours.
    EXPECT_DOUBLE_EQ(g.SandboxLevel.secondsPerSecond, 360.0);
    EXPECT_TRUE(Active(g.Interface.GameTimer));
    Runtime().Step(1.0f / 60);
    EXPECT_EQ(g.Interface.TimerText->GetText(), "00:06");
    EXPECT_EQ(g.SandboxLevel.GameTime, "00:06");
    Runtime().Advance(1.0f);
    EXPECT_EQ(g.Interface.TimerText->GetText(), "00:12");
    EXPECT_DOUBLE_EQ(g.SandboxLevel.minutes, 12.0);
    EXPECT_DOUBLE_EQ(g.SandboxLevel.hours, 0.2);
}

TEST_F(SandboxTest, AFullDayPassesInTheGameplayMinutesAndTheClockWrapsAtMidnight) {
    LevelScene scene = Sandbox(Sequences::Sequential, 2);
    Vrenn_GameController& g = *scene.controller;
    // Ticks at 0, 1, ..., 119 seconds: 120 ticks of 12 in-game minutes is one day.
    Runtime().Advance(119.5f);
    // 120 ticks of 720 game seconds make 86400. The total and the day count keep growing past
    // midnight, and only the GameTime text wraps.
    EXPECT_DOUBLE_EQ(g.SandboxLevel.totalGameSeconds, 86400.0);
    EXPECT_EQ(g.SandboxLevel.GameTime, "00:00");
    EXPECT_DOUBLE_EQ(g.SandboxLevel.days, 1.0);
    Runtime().Advance(1.0f);
    EXPECT_EQ(g.SandboxLevel.GameTime, "00:12");
    // 60 ticks in: noon.
    Fresh();
    LevelScene next = Sandbox(Sequences::Sequential, 2);
    Runtime().Advance(59.5f);
    EXPECT_EQ(next.controller->SandboxLevel.GameTime, "12:00");
}

// A day that is not above zero minutes long would stop the clock or run it backwards; the
// sandbox says so and keeps the default day of 4 minutes.
TEST_F(SandboxTest, ADayOfNoLengthOrNegativeLengthKeepsTheDefaultDay) {
    // NaN compares false with everything, so a test for `<= 0` would let it through. The length
    // has to be accepted only when it is above zero.
    const float lengths[] = {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float length : lengths) {
        SCOPED_TRACE(length);
        Fresh();
        // The warning is written while the scene is built, so the capture has to be in place
        // before Sandbox() is called.
        LogCapture capture;
        LevelScene scene = Sandbox(Sequences::Sequential, length);
        EXPECT_EQ(capture.CountAny("Sandbox GameplayMinutes of "), 1);
        EXPECT_EQ(capture.Count(LogLevel::Warning, "is not a positive number; using 4"), 1);
        EXPECT_EQ(scene.controller->SandboxLevel.GameplayMinutes, 4.0f);
        // Ticks at 0, 1 and 2 seconds of 6 in-game minutes each.
        Runtime().Advance(2.5f);
        EXPECT_EQ(scene.controller->SandboxLevel.GameTime, "00:18");
    }
}

// Both a completion and a load move on by one task. The first load shows 1 and its completion 2,
// the second load shows 3 and its completion wraps to 1, and the last completion gives 2.
TEST_F(SandboxTest, SequentialTasksContinueAcrossCompletionsAndSceneLoads) {
    // The gameplay scene is loaded again between the completions, as replaying does.
    Runtime().Scenes().Register("Sandbox",
                                [this](Engine::Runtime&) { Sandbox(Sequences::Sequential); });
    std::vector<int> given;
    // Looked up anew on every use, because a load builds another controller and a pointer kept
    // from the scene before would be stale.
    auto controller = [this] {
        return Runtime().FindWithTag("GameController")->GetComponent<Vrenn_GameController>();
    };
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(Runtime().Scenes().Load("Sandbox"));
        Runtime().Step(1.0f / 60);
        given.push_back(ShownTask(*controller()));
        Manager().TaskComplete();
        given.push_back(ShownTask(*controller()));
    }
    Manager().TaskComplete();
    given.push_back(ShownTask(*controller()));
    EXPECT_EQ(given, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(Manager().SandboxLevel, 2);
}

// With three tasks, 3 is the last one, so the next is 1 again. 7 and -4 lie outside the list and
// must not be used as an index; they lead to task 1 as well.
TEST_F(SandboxTest, ANumberLeftFromABiggerSandboxStartsOver) {
    for (int32_t left : {3, 7, -4}) {
        Fresh();
        Manager().SandboxLevel = left;
        LevelScene scene = Sandbox(Sequences::Sequential);
        EXPECT_EQ(ShownTask(*scene.controller), 1) << left;
    }
}

TEST_F(SandboxTest, RandomTasksAreDrawnFromAllOfThem) {
    LevelScene scene = Sandbox(Sequences::Random);
    std::set<int> seen;
    // If the draws are even, the chance that 200 of them miss one of three tasks is far below one
    // in a billion.
    for (int i = 0; i < 200; ++i) {
        Manager().TaskComplete();
        const int task = ShownTask(*scene.controller);
        ASSERT_GE(task, 1);
        ASSERT_LE(task, 3);
        seen.insert(task);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// The draw comes from the runtime's seed (the game's --seed), so a run can be repeated.
TEST_F(SandboxTest, RandomTasksFollowTheRuntimesSeed) {
    Runtime().Scenes().Register("Sandbox",
                                [this](Engine::Runtime&) { Sandbox(Sequences::Random); });
    auto draws = [&](uint32_t seed) {
        // The seed has to be set before the load, since start-up already draws the first task.
        Runtime().Service<Engine::RandomSource>().SetSeed(seed);
        EXPECT_TRUE(Runtime().Scenes().Load("Sandbox"));
        Runtime().Step(1.0f / 60);
        const auto& controller =
            *Runtime().FindWithTag("GameController")->GetComponent<Vrenn_GameController>();
        std::vector<int> tasks = {ShownTask(controller)};
        for (int i = 0; i < 20; ++i) {
            Manager().TaskComplete();
            tasks.push_back(ShownTask(controller));
        }
        return tasks;
    };
    const std::vector<int> first = draws(42);
    // The second run starts with the manager's task number left by the first and still gives the
    // same 21 tasks, so the draws depend on the seed alone.
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
}

TEST_F(SandboxTest, EachTaskBriefsThePlayer) {
    LevelScene scene = Sandbox(Sequences::Sequential, 4, true);
    Vrenn_GameController& g = *scene.controller;
    EXPECT_TRUE(Active(g.Interface.LevelBrief));
    EXPECT_EQ(g.Interface.BriefingText->GetText(), "Task 1");
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    // The first brief is closed so that the visible panel at the end can only have been opened by
    // the second task.
    g.HideLevelBrief();
    Manager().TaskComplete();
    EXPECT_EQ(g.Interface.BriefingText->GetText(), "Task 2");
    EXPECT_TRUE(Active(g.Interface.LevelBrief));
}

// The scene has a task but runs in level mode. Neither report may move the task number, start a
// win sequence or unlock a level.
TEST_F(SandboxTest, TaskReportsOutsideTheSandboxAreIgnored) {
    LevelScene scene = Build({{0, 2}}, [&](Vrenn_GameController& g) {
        g.SandboxLevel.TaskData.push_back({Runtime().CreateObject("Task1"), "first"});
    });
    Manager().TaskComplete();
    Manager().DayComplete();
    Runtime().Advance(2.0f);
    EXPECT_EQ(Manager().SandboxLevel, 0);
    EXPECT_FALSE(Active(scene.controller->Interface.LevelComplete));
    EXPECT_EQ(SaveData::Instance()->Level, 1);
}

}  // namespace
}  // namespace LevelTest
