// While a level runs: objectives one at a time with markers and instructions, the briefing,
// the count-down timer and its sound, and the status check's win, loss and reasons.
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using ObjectivesTimerTest = LevelFixture;

// No frame is stepped in this test, so the marker, text and counters must all change inside Build
// and inside the report call itself.
TEST_F(ObjectivesTimerTest, ObjectivesComeOneAtATimeWithTheirMarkers) {
    std::vector<int> completed;
    LevelScene scene = Build({{0, 3}}, [&](Vrenn_GameController& g) {
        // The handlers run long after this loop has ended, so j is captured by value. The list is
        // captured by reference and is declared before the scene so that it is still there when
        // they run.
        for (int j = 0; j < 3; ++j)
            g.Levels[0].Objectives[j].OnObjectiveComplete.Add(
                [&completed, j] { completed.push_back(j); });
    });
    Vrenn_GameController& g = *scene.controller;
    const auto& objectives = g.Levels[0].Objectives;
    // Reads the live state of the three markers at each call, so one comparison shows both that
    // the right marker is on and that the others are off.
    auto markers = [&] {
        std::vector<bool> shown;
        for (const auto& objective : objectives)
            shown.push_back(Active(objective.ObjectiveMarker));
        return shown;
    };
    EXPECT_EQ(markers(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(g.Interface.ObjectiveText->GetText(), "Level1 objective 1");
    // The marker count runs ahead of the completed count: it is 1 while nothing is completed yet.
    // It ends at 3, not 4, because the last completion has no further marker to show.
    EXPECT_EQ(g.ObjectiveMarkerCount, 1);

    Manager().ObjectiveComplete();
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(g.Interface.ObjectiveText->GetText(), "Level1 objective 2");
    EXPECT_EQ(g.CompletedObjectives, 1);
    EXPECT_EQ(g.RemainingObjectives, 2);

    // Two reports in a row without a frame between them must both count. The second one closes the
    // last objective and plays the win sound at once, without waiting for the win panel.
    Manager().ObjectiveComplete();
    Manager().ObjectiveComplete();
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(g.ObjectiveMarkerCount, 3);
    EXPECT_EQ(g.CompletedObjectives, 3);
    EXPECT_EQ(g.RemainingObjectives, 0);
    // Order matters as well as number: a handler run twice, skipped or run for the wrong objective
    // would change this list.
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 1);
}

// With two objectives, the first shows the brief and holds the game; the move to the second must
// leave the panel hidden and the game running.
TEST_F(ObjectivesTimerTest, TheBriefingHoldsTheGameOnlyAtTheFirstObjective) {
    LevelScene scene = Build({{0, 2}}, [](Vrenn_GameController& g) { g.EnableBriefing = true; });
    Vrenn_GameController& g = *scene.controller;
    EXPECT_TRUE(Active(g.Interface.LevelBrief));
    EXPECT_EQ(g.Interface.BriefingText->GetText(), "Level1 brief");
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    // The pause scale is small but not zero, so game time still creeps on while the brief is up:
    // 100 real seconds make one game second.
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);

    // Drops what the start of the level recorded, so that the button sound and the absence of ad
    // calls below belong to closing the brief alone.
    Recorder().Clear();
    g.HideLevelBrief();
    EXPECT_FALSE(Active(g.Interface.LevelBrief));
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1.0f);
    EXPECT_TRUE(Recorder().calls.empty());
    EXPECT_EQ(Recorder().Played(SoundType::ButtonPressed), 1);

    Manager().ObjectiveComplete();
    EXPECT_FALSE(Active(g.Interface.LevelBrief));
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
}

TEST_F(ObjectivesTimerTest, NinetySecondsShowAsAuthoredThenCountDown) {
    LevelScene scene = Build({{0, 1, true, 0, 90}});
    Vrenn_GameController& g = *scene.controller;
    EXPECT_TRUE(Active(g.Interface.GameTimer));
    // Before the first tick the text is built from the authored fields, 0 minutes and 90 seconds,
    // without carrying into minutes. The time left is already the full 90.
    EXPECT_EQ(g.Interface.TimerText->GetText(), "00:90");
    EXPECT_EQ(g.LevelTime, 90);
    // The first tick comes with the first frame, the next a second of game time later.
    Runtime().Step(1.0f / 60);
    // The first tick takes 90 to 89, and from then on the text is split from the total: 89 / 60 =
    // 1 and 89 % 60 = 29, giving 01:29.
    EXPECT_EQ(g.Interface.TimerText->GetText(), "01:29");
    EXPECT_EQ(g.currentTime, "01:29");
    EXPECT_EQ(g.minutes, 1);
    EXPECT_EQ(g.seconds, 29);
    Runtime().Advance(1.0f);
    EXPECT_EQ(g.Interface.TimerText->GetText(), "01:28");
}

// Ticks that fall under the brief must not be saved up or taken off later: after closing, the time
// left goes from 90 to 89, not to 86.
TEST_F(ObjectivesTimerTest, NoCountingWhileTheBriefingIsShown) {
    LevelScene scene =
        Build({{0, 1, true, 0, 90}}, [](Vrenn_GameController& g) { g.EnableBriefing = true; });
    Vrenn_GameController& g = *scene.controller;
    // 300 real seconds at the pause scale are three seconds of game time: three ticks.
    Runtime().Advance(300.0f, 0.25f);
    EXPECT_EQ(g.LevelTime, 90);
    EXPECT_EQ(g.Interface.TimerText->GetText(), "00:90");
    g.HideLevelBrief();
    // Ticks follow game time, so the next one may be up to a second away once the brief is closed.
    // The limit of 1.1 seconds covers that wait with a little to spare.
    ASSERT_TRUE(StepUntil([&] { return g.LevelTime < 90; }, 1.1f));
    EXPECT_EQ(g.Interface.TimerText->GetText(), "01:29");
}

TEST_F(ObjectivesTimerTest, ThePauseOfTheGameManagerHoldsTheTimerToo) {
    LevelScene scene = Build({{0, 1, true, 0, 30}});
    Vrenn_GameController& g = *scene.controller;
    // This frame takes the first tick, so the time left is 29 before the pause and later changes
    // come a full second apart.
    Runtime().Step(1.0f / 60);
    Manager().PauseTimer();
    const int32_t held = g.LevelTime;
    Runtime().Advance(5.0f);
    EXPECT_EQ(g.LevelTime, held);
    // The five held seconds are not made up for: two seconds after resuming, exactly two have
    // gone, 29 to 27.
    Manager().ResumeTimer();
    Runtime().Advance(2.0f);
    EXPECT_EQ(g.LevelTime, held - 2);
}

TEST_F(ObjectivesTimerTest, TheLastFifteenSecondsSoundAndTheLossComesOnceAtZero) {
    LevelScene scene = Build({{0, 2, true, 0, 20}});
    Vrenn_GameController& g = *scene.controller;
    std::vector<int32_t> soundedAt;
    // Frame by frame, noting the time left whenever a count-down one-shot was played.
    int counted = 0;
    const auto advance = [&](float seconds) {
        const float frame = 1.0f / 60;
        for (float t = 0; t < seconds; t += frame) {
            Runtime().Step(frame);
            // Played gives a running total, so the loop adds one entry for each sound new since
            // the last look. The counter lives outside the lambda and carries over from one
            // advance to the next. LevelTime is read after the step, so an entry is the value left
            // by the tick that sounded.
            for (; counted < Recorder().Played(SoundType::CountDown); ++counted)
                soundedAt.push_back(g.LevelTime);
        }
    };
    // Set up before the clock runs, so that a second loss reported at any later tick would be
    // caught by the warning count.
    LogCapture capture;
    // Ticks at 0, 1, ..., 15 seconds of game time.
    advance(15.5f);
    // Sixteen ticks have passed, the first at second 0: 20 - 16 = 4.
    EXPECT_EQ(g.LevelTime, 4);
    EXPECT_EQ(g.Interface.TimerText->GetColor(), Engine::Color::Red());
    // Zero is reached at the twentieth tick, 19 seconds in. The run goes on to about 25.5 seconds
    // to show that ticks after the end neither repeat the loss nor push the time below zero.
    advance(10.0f);
    std::vector<int32_t> expected;
    // The sound goes with 15 down to 1, both included; the tick that reaches 0 has none, as the
    // loss sound takes over there.
    for (int32_t t = 15; t >= 1; --t)
        expected.push_back(t);
    EXPECT_EQ(soundedAt, expected);
    EXPECT_EQ(g.LevelTime, 0);
    EXPECT_EQ(g.Interface.TimerText->GetText(), "00:00");
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameLoose);
    EXPECT_EQ(Recorder().Played(SoundType::LevelFailed), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Game loose is being called multiple times !"), 0);
    // The loss counts the open objective, once.
    EXPECT_EQ(g.CompletedObjectives, 1);
}

TEST_F(ObjectivesTimerTest, ATimerStartsBlackAndTurnsRedOnlyInTheLastSeconds) {
    LevelScene scene = Build({{0, 1, true, 0, 40}});
    Vrenn_GameController& g = *scene.controller;
    // White is set after the build, so it survives only if the ticks leave the colour alone. After
    // 20 seconds about 19 are left, still above the 15 at which the count-down sound begins.
    g.Interface.TimerText->SetColor(Engine::Color::White());
    Runtime().Advance(20.0f);
    EXPECT_EQ(g.Interface.TimerText->GetColor(), Engine::Color::White());
    EXPECT_EQ(Recorder().Played(SoundType::CountDown), 0);
}

TEST_F(ObjectivesTimerTest, ALevelWithoutATimerHidesItAndNeverRunsOut) {
    LevelScene scene = Build({{0, 1, false, 0, 5}});
    Vrenn_GameController& g = *scene.controller;
    EXPECT_FALSE(Active(g.Interface.GameTimer));
    // Twice the authored five seconds: a timer that ran while hidden would have lost the level by
    // now. The authored time stays in LevelTime untouched.
    Runtime().Advance(10.0f);
    EXPECT_EQ(g.LevelTime, 5);
    EXPECT_EQ(Manager().CurrentGameState, GameState::None);
}

TEST_F(ObjectivesTimerTest, ALossShowsItsReason) {
    struct Case {
        int32_t index;
        bool shown;
        std::string text;
    };
    // With two reasons authored, 0 and 1 are the valid indices. 2 is one past the end and -1 is
    // below the start, so both bounds are tried.
    const Case cases[] = {
        {0, true, "Time is up!"}, {1, true, "Defeated!"}, {2, false, ""}, {-1, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Fresh();
        LevelScene scene = Build({{0, 2}}, [](Vrenn_GameController& g) {
            g.EnableReason = true;
            g.Reasons = {{nullptr, "Time is up!"},
                         {std::make_shared<Engine::Resource>(), "Defeated!"}};
        });
        Vrenn_GameController& g = *scene.controller;
        LogCapture capture;
        Manager().GameLoose(c.index);
        EXPECT_EQ(Active(g.Interface.ReasonPanel), c.shown);
        EXPECT_EQ(g.Interface.ReasonText->GetText(), c.text);
        if (c.shown) {
            // Reason 0 has no icon and reason 1 has one, so the image must follow the entry in
            // both cases, including to none.
            EXPECT_EQ(g.Interface.ReasonIcon->Image(), g.Reasons[c.index].Icon);
        } else {
            EXPECT_EQ(
                capture.Count(LogLevel::Error, "Game over reason for index " +
                                                   std::to_string(c.index) + " does not exist !"),
                1);
        }
        // Lost either way.
        EXPECT_EQ(Recorder().Played(SoundType::LevelFailed), 1);
        // The music loop is gone, not merely paused as it is under the pause screen.
        EXPECT_EQ(MusicLoop(), std::nullopt);
    }
}

TEST_F(ObjectivesTimerTest, WithoutReasonsEnabledALossShowsNone) {
    LevelScene scene = Build({{0, 1}}, [](Vrenn_GameController& g) {
        // The index passed below is valid for this list, so it is the EnableReason switch, left as
        // it was, that keeps the panel hidden.
        g.Reasons = {{nullptr, "x"}};
    });
    Manager().GameLoose(0);
    EXPECT_FALSE(Active(scene.controller->Interface.ReasonPanel));
}

TEST_F(ObjectivesTimerTest, ALevelWithoutObjectivesIsWonByTheFirstReportWithAWarning) {
    LevelScene scene = Build({{0, 0}});
    LogCapture capture;
    Manager().ObjectiveComplete();
    EXPECT_EQ(
        capture.Count(LogLevel::Warning, "No Objectives have been defined in the inspector !"), 1);
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 1);
    // The win still counts for the campaign: the saved level moves from 1 to 2.
    EXPECT_EQ(SaveData::Instance()->Level, 2);
    (void)scene;
}

TEST_F(ObjectivesTimerTest, SurvivalIsWonWhenItsTimerRunsOut) {
    LevelScene scene = Build({{0}}, [&](Vrenn_GameController& g) {
        g.ModeType = GameMode::SurvivalMode;
        g.SurvivalLevel = MakeLevel("Survival", {0, 1, true, 0, 10});
        g.SurvivalLevel.EnableRewards = true;
        g.SurvivalLevel.LevelRewards = {{Generic::CurrencyTypes::Coins, {{{0, 100}, 30}}}};
        g.GameWinDelay = 1;
    });
    Vrenn_GameController& g = *scene.controller;
    // Ten ticks starting at second 0 bring the time to zero at second 9, so the win and its saved
    // coins are in by now, while the panel, held back by GameWinDelay, is looked for after a
    // further second.
    Runtime().Advance(10.5f);
    EXPECT_EQ(g.LevelTime, 0);
    EXPECT_EQ(Manager().Objectives, 0);
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 1);
    EXPECT_EQ(SaveData::Instance()->Coins, 30);
    Runtime().Advance(1.0f);
    EXPECT_TRUE(Active(g.Interface.LevelComplete));
    Runtime().Advance(2.0f);
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 2);
    EXPECT_TRUE(Active(g.Interface.RewardsPanel));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
}

// However many objectives the survival level has, running out its timer is surviving: the
// end comes once, at 00:00, with the level-complete panel alone (also when the campaign's last
// level is the current one), and the campaign's saved level does not move.
TEST_F(ObjectivesTimerTest, SurvivalEndsOnceAtZeroAndLeavesTheCampaignAlone) {
    // Running out the timer must settle the level whatever the number of open objectives. One
    // report per objective would repeat the sound and the reward for 2 and 3.
    for (int objectives : {1, 2, 3}) {
        SCOPED_TRACE(objectives);
        Fresh();
        Recorder().Clear();
        // One playable level makes the current level the last one, where a campaign win could
        // bring up the game-complete panel. The assertion below makes sure this setup holds.
        AuthorSettings(R"({"PlayableLevels": 1})");
        LevelScene scene = Build({{0}}, [&](Vrenn_GameController& g) {
            g.ModeType = GameMode::SurvivalMode;
            g.SurvivalLevel = MakeLevel("Survival", {0, objectives, true, 0, 5});
            g.SurvivalLevel.EnableRewards = true;
            g.SurvivalLevel.LevelRewards = {{Generic::CurrencyTypes::Coins, {{{0, 100}, 30}}}};
        });
        Vrenn_GameController& g = *scene.controller;
        ASSERT_EQ(g.currentLevel, g.PlayableLevels);
        // The timer text and whether the end has come, a second apart.
        std::vector<std::pair<std::string, bool>> shown;
        // The five ticks end at second 4, so the later samples watch the time after the end.
        // Advance counts real seconds, so the slowed clock does not shorten the loop.
        for (int tick = 0; tick < 12; ++tick) {
            Runtime().Advance(1.0f);
            shown.emplace_back(g.Interface.TimerText->GetText(),
                               Recorder().Played(SoundType::LevelComplete) > 0);
        }
        for (const auto& [text, ended] : shown) {
            // A minus sign would mean that the timer had gone on past zero.
            EXPECT_EQ(text.find('-'), std::string::npos) << text;
            // The end comes with the first 00:00.
            EXPECT_EQ(ended, text == "00:00") << text;
        }
        EXPECT_EQ(shown.back().first, "00:00");
        EXPECT_EQ(g.LevelTime, 0);
        EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 1);
        // 30 and not 60 or 90: the reward is paid once, not per objective.
        EXPECT_EQ(SaveData::Instance()->Coins, 30);
        EXPECT_EQ(SaveData::Instance()->Level, 1);
        EXPECT_TRUE(Active(g.Interface.LevelComplete));
        EXPECT_FALSE(Active(g.Interface.GameComplete));
        EXPECT_TRUE(Active(g.Interface.RewardsPanel));
        EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 2);
        EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    }
}

TEST_F(ObjectivesTimerTest, SurvivalLostBeforeTheEndShowsTheFailedPanelWithoutAReason) {
    LevelScene scene = Build({{0}}, [&](Vrenn_GameController& g) {
        g.ModeType = GameMode::SurvivalMode;
        // A reason is enabled and index 0 is valid, so it is the survival mode that keeps the
        // reason panel hidden.
        g.EnableReason = true;
        g.Reasons = {{nullptr, "Defeated"}};
        g.SurvivalLevel = MakeLevel("Survival", {0, 1, true, 1, 0});
    });
    Vrenn_GameController& g = *scene.controller;
    // Three seconds into a one-minute timer, the loss comes from the report and not from the
    // clock.
    Runtime().Advance(3.0f);
    Manager().GameLoose(0);
    Runtime().Advance(2.0f);
    EXPECT_TRUE(Active(g.Interface.LevelFailed));
    EXPECT_FALSE(Active(g.Interface.ReasonPanel));
    EXPECT_FALSE(Active(g.Interface.LevelComplete));
    EXPECT_EQ(Recorder().Count("ShowAds(LevelFailed)"), 1);
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 0);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    EXPECT_EQ(SaveData::Instance()->Level, 1);
}

TEST_F(ObjectivesTimerTest, SandboxIgnoresTheLevelStatusCheck) {
    LevelScene scene = Build({{0}}, [&](Vrenn_GameController& g) {
        g.ModeType = GameMode::SandboxMode;
        g.SandboxLevel.TaskData.push_back({Runtime().CreateObject("Task1"), "first"});
    });
    Manager().ObjectiveComplete();
    Manager().GameLoose(0);
    // Leaves time for a delayed win or loss panel to turn up, so the checks below do not pass
    // merely by looking too early.
    Runtime().Advance(3.0f);
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 0);
    EXPECT_EQ(Recorder().Played(SoundType::LevelFailed), 0);
    EXPECT_FALSE(Active(scene.controller->Interface.LevelFailed));
    EXPECT_EQ(SaveData::Instance()->Level, 1);
}

}  // namespace
}  // namespace LevelTest
