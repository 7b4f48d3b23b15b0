// The end of a level: rewards by the share of time left, the progress update and save, and
// the end sequence's waits, panels and interstitials.
#include <gtest/gtest.h>

#include "src/kit/session/Vrenn_SaveSystem.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace LevelTest {
namespace {

using Controllers::RewardData;
using Controllers::Vrenn_SaveSystem;
using Generic::CurrencyTypes;

// Plays levels to their end and checks what a win or a loss leaves behind: the reward worked out
// from the clock, the coins and unlocked level in SaveData and in the save file, and the panels
// and interstitials that follow. Tests build a scene, end the level through Manager(), then move
// the runtime on to pass the end sequence's waits. Payment and saving happen inside the report
// itself, while panels and ads come later, so the order of checks and Advance calls matters.
class RewardsEndTest : public LevelFixture {
  protected:
    // The 60-second level of the reward table: (0-50 %: 10 coins), (51-100 %: 25 coins).
    static RewardData CoinLine() {
        return {CurrencyTypes::Coins, {{{0, 50}, 10}, {{51, 100}, 25}}};
    }

    // The shape gives hero index 0, the number of objectives, the timer switched on, and 1 minute
    // 0 seconds. The lambda holds `lines` by reference, so it may only be used while this call
    // runs.
    LevelScene OneMinuteLevel(std::vector<RewardData> lines, int objectives = 1) {
        return Build({{0, objectives, true, 1, 0}}, [&](Vrenn_GameController& g) {
            g.Levels[0].EnableRewards = true;
            g.Levels[0].LevelRewards = lines;
        });
    }

    // Lets the timer run down to `secondsLeft`, then reports the last objective done.
    void WinWith(Vrenn_GameController& g, int32_t secondsLeft) {
        // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on to its own
        // checks. The single report wins only when one objective is left, as with OneMinuteLevel's
        // default.
        ASSERT_TRUE(StepUntil([&] { return g.LevelTime == secondsLeft; }));
        Manager().ObjectiveComplete();
    }

    std::string SavedFile() { return SessionTest::ReadFile(Vrenn_SaveSystem::SavePath()); }
};

TEST_F(RewardsEndTest, TheShareOfTimeLeftPicksTheReward) {
    struct Case {
        int32_t secondsLeft;
        float percent;
        int32_t coins;
    };
    // The share is secondsLeft / 60 * 100. The cases sit on both sides of the gap between the two
    // ranges: 30 s is exactly 50 % and pays 10, 31 s is 51.67 % and pays 25. No whole second of
    // this clock falls between 50 and 51.
    const Case cases[] = {{45, 75.0f, 25}, {30, 50.0f, 10}, {31, 51.6667f, 25}, {1, 1.6667f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        // The checks compare totals, so coins or an unlocked level left from the case before would
        // spoil them.
        Fresh();
        LevelScene scene = OneMinuteLevel({CoinLine()});
        Vrenn_GameController& g = *scene.controller;
        LogCapture capture;
        WinWith(g, c.secondsLeft);
        EXPECT_NEAR(g.TimePerct, c.percent, 1e-3);
        EXPECT_EQ(g.Rewardamount, c.coins);
        EXPECT_EQ(SaveData::Instance()->Coins, c.coins);
        EXPECT_EQ(g.Interface.RewardsText[0]->GetText(), std::to_string(c.coins));
        EXPECT_EQ(
            capture.Count(LogLevel::Info, "Reward # 0-> " + std::to_string(c.coins) + " Coins"), 1);
        // Credited coins are in the file at once, with the unlocked level.
        EXPECT_NE(SavedFile().find("\"Coins\": " + std::to_string(c.coins)), std::string::npos);
        EXPECT_NE(SavedFile().find("\"Level\": 2"), std::string::npos);
    }
}

// Both lines match at 75 %. The second shows its 3 in its own text field and in the log, while the
// gem balance stays 0 in memory and in the file.
TEST_F(RewardsEndTest, GemsAreShownButNotCredited) {
    LevelScene scene = OneMinuteLevel({CoinLine(), {CurrencyTypes::Gems, {{{0, 100}, 3}}}});
    Vrenn_GameController& g = *scene.controller;
    LogCapture capture;
    WinWith(g, 45);
    EXPECT_EQ(g.Interface.RewardsText[0]->GetText(), "25");
    EXPECT_EQ(g.Interface.RewardsText[1]->GetText(), "3");
    EXPECT_EQ(SaveData::Instance()->Coins, 25);
    EXPECT_EQ(SaveData::Instance()->Gems, 0);
    EXPECT_NE(SavedFile().find("\"Gems\": 0"), std::string::npos);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Reward # 1-> 3 Gems"), 1);
}

// At 75 % the 90-100 condition misses, so the second line keeps the 25 found by the first and
// credits it again: 25 + 25 = 50.
TEST_F(RewardsEndTest, ALineWithoutAMatchingConditionRepeatsTheAmountBeforeIt) {
    LevelScene scene = OneMinuteLevel({CoinLine(), {CurrencyTypes::Coins, {{{90, 100}, 500}}}});
    WinWith(*scene.controller, 45);
    EXPECT_EQ(scene.controller->Interface.RewardsText[1]->GetText(), "25");
    EXPECT_EQ(SaveData::Instance()->Coins, 50);
}

// 75 % lies in both ranges. The later match replaces the earlier one, so the result is 7, not 5
// and not the sum of 12.
TEST_F(RewardsEndTest, OverlappingConditionsPayTheLastThatMatches) {
    LevelScene scene = OneMinuteLevel({{CurrencyTypes::Coins, {{{0, 100}, 5}, {{70, 80}, 7}}}});
    WinWith(*scene.controller, 45);
    EXPECT_EQ(SaveData::Instance()->Coins, 7);
}

TEST_F(RewardsEndTest, ALevelWithoutATimerPaysForAFullClock) {
    LevelScene scene = Build({{0, 1, false, 2, 0}}, [](Vrenn_GameController& g) {
        g.Levels[0].EnableRewards = true;
        g.Levels[0].LevelRewards = {CoinLine()};
    });
    Runtime().Advance(30.0f);
    Manager().ObjectiveComplete();
    // This is the check that tells a stopped clock from a running one. Had 30 of the 120 seconds
    // been counted, the share would be 75 %, which also pays 25 coins.
    EXPECT_FLOAT_EQ(scene.controller->TimePerct, 100.0f);
    EXPECT_EQ(SaveData::Instance()->Coins, 25);
}

// With no length the share would be 0 / 0. It is taken as 0 % even with the timer off, so the 0-50
// range pays 10 coins.
TEST_F(RewardsEndTest, ALevelOfNoLengthHasNoTimeLeft) {
    LevelScene scene = Build({{0, 1, false, 0, 0}}, [](Vrenn_GameController& g) {
        g.Levels[0].EnableRewards = true;
        g.Levels[0].LevelRewards = {CoinLine()};
    });
    Manager().ObjectiveComplete();
    EXPECT_FLOAT_EQ(scene.controller->TimePerct, 0.0f);
    EXPECT_EQ(SaveData::Instance()->Coins, 10);
}

TEST_F(RewardsEndTest, RewardsNeedLinesAndTheSwitch) {
    {
        LevelScene scene =
            Build({{0}}, [](Vrenn_GameController& g) { g.Levels[0].EnableRewards = true; });
        LogCapture capture;
        Manager().ObjectiveComplete();
        // The capture starts after Build, so this error comes from the win and not from start-up.
        // The missing lines do not hold back progress: level 2 is still unlocked.
        EXPECT_EQ(capture.Count(LogLevel::Error,
                                "No rewards have been defined in the inspector for Level: 1 !"),
                  1);
        EXPECT_EQ(SaveData::Instance()->Level, 2);
    }
    Fresh();
    LevelScene scene =
        Build({{0}}, [](Vrenn_GameController& g) { g.Levels[0].LevelRewards = {CoinLine()}; });
    Manager().ObjectiveComplete();
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
    Runtime().Advance(3.0f);
    EXPECT_FALSE(Active(scene.controller->Interface.RewardsPanel));
}

// Four lines of 25 coins make 100. Payment must not depend on there being a RewardsText field for
// the line.
TEST_F(RewardsEndTest, MoreRewardLinesThanTextFieldsStillPayEveryLine) {
    LevelScene scene = OneMinuteLevel({CoinLine(), CoinLine(), CoinLine(), CoinLine()});
    WinWith(*scene.controller, 45);
    EXPECT_EQ(SaveData::Instance()->Coins, 100);
}

TEST_F(RewardsEndTest, TheWinSequenceWaitsThenShowsItsPanels) {
    LevelScene scene = OneMinuteLevel({CoinLine()});
    Vrenn_GameController& g = *scene.controller;
    g.GameWinDelay = 2;
    // The gameplay music starts with the first step. Without it the later check for no music would
    // pass even if the win had not stopped the loop.
    Runtime().Step(1.0f / 60);
    Recorder().Clear();
    Manager().ObjectiveComplete();
    EXPECT_TRUE(Recorder().calls.empty());
    EXPECT_EQ(MusicLoop(), std::nullopt);
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 1);
    const int32_t left = g.LevelTime;
    Runtime().Advance(1.9f);
    EXPECT_FALSE(Active(g.Interface.LevelComplete));
    // The timer stopped with the win.
    EXPECT_EQ(g.LevelTime, left);
    Runtime().Advance(0.2f);
    EXPECT_TRUE(Active(g.Interface.LevelComplete));
    EXPECT_FALSE(Active(g.Interface.GameComplete));
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 1);
    EXPECT_FALSE(Active(g.Interface.RewardsPanel));
    Runtime().Advance(1.0f);
    EXPECT_TRUE(Active(g.Interface.RewardsPanel));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 1.0f);
    Runtime().Advance(0.6f);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    EXPECT_FALSE(Active(g.Interface.LevelFailed));
}

// The failed panel and its ad wait for GameLooseDelay. The checks at 3.1 s are late enough to show
// that no rewards panel follows, and progress and coins stay as they were.
TEST_F(RewardsEndTest, TheLossSequenceShowsTheFailedPanelAndNoRewards) {
    LevelScene scene = OneMinuteLevel({CoinLine()}, 2);
    Vrenn_GameController& g = *scene.controller;
    g.GameLooseDelay = 1;
    Manager().GameLoose(0);
    Runtime().Advance(0.9f);
    EXPECT_FALSE(Active(g.Interface.LevelFailed));
    Runtime().Advance(0.2f);
    EXPECT_TRUE(Active(g.Interface.LevelFailed));
    EXPECT_EQ(Recorder().Count("ShowAds(LevelFailed)"), 1);
    Runtime().Advance(2.0f);
    EXPECT_FALSE(Active(g.Interface.RewardsPanel));
    EXPECT_FALSE(Active(g.Interface.LevelComplete));
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    EXPECT_EQ(SaveData::Instance()->Level, 1);
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
}

// Only a win on the highest unlocked level moves the saved number: 4 of 4 gives 5, while replaying
// 3 with 5 unlocked leaves 5. Winning level 10 saves 11, one past the last level, and a replay
// keeps 11. The last level shows the game-complete panel on a replay too.
TEST_F(RewardsEndTest, WinningUnlocksTheNextLevelOnlyFromTheHighest) {
    struct Case {
        int32_t level;
        int32_t savedLevel;
        int32_t savedAfter;
        bool gameComplete;
    };
    // Ten playable levels.
    const Case cases[] = {
        {10, 10, 11, true}, {3, 5, 5, false}, {4, 4, 5, false}, {10, 11, 11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Fresh();
        GameManager::Instance().InitializeGame();
        SaveData::Instance()->Level = c.savedLevel;
        // Arriving from the level selection makes the controller take the manager's CurrentLevel.
        // Opened on its own, the scene would play its StartLevel instead.
        Manager().SessionStartScene = Scenes::LevelSelection;
        Manager().CurrentLevel = c.level;
        LevelScene scene = Build(std::vector<LevelShape>(10, LevelShape{}));
        Manager().ObjectiveComplete();
        EXPECT_EQ(SaveData::Instance()->Level, c.savedAfter);
        EXPECT_NE(SavedFile().find("\"Level\": " + std::to_string(c.savedAfter)),
                  std::string::npos);
        Runtime().Advance(1.0f);
        EXPECT_EQ(Active(scene.controller->Interface.GameComplete), c.gameComplete);
        EXPECT_EQ(Active(scene.controller->Interface.LevelComplete), !c.gameComplete);
    }
}

// A level is won once per play: reports after the win (the objective button pressed again,
// a loss) are refused with a warning and change nothing, so the rewards are paid once.
TEST_F(RewardsEndTest, AWonLevelStaysWonAndPaysOnce) {
    LevelScene scene = OneMinuteLevel({CoinLine()});
    Vrenn_GameController& g = *scene.controller;
    // The delay leaves a gap between the win and its panel. The extra reports arrive one second
    // into it, while the end sequence is still waiting.
    g.GameWinDelay = 2;
    WinWith(g, 45);
    ASSERT_EQ(SaveData::Instance()->Coins, 25);
    const std::string savedAfterTheWin = SavedFile();
    Runtime().Advance(1.0f);
    LogCapture capture;
    for (int press = 0; press < 4; ++press)
        Manager().ObjectiveComplete();
    Manager().GameLoose(1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Level Complete is being called multiple times !"),
              4);
    EXPECT_EQ(
        capture.Count(LogLevel::Warning, "Game loose is being called after the level was won !"),
        1);
    EXPECT_EQ(SaveData::Instance()->Coins, 25);
    EXPECT_EQ(SaveData::Instance()->Level, 2);
    EXPECT_EQ(SavedFile(), savedAfterTheWin);
    EXPECT_EQ(g.CompletedObjectives, 1);
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 1);
    EXPECT_EQ(Recorder().Played(SoundType::LevelFailed), 0);
    // The one end sequence runs on undisturbed: its panel two seconds after the win.
    Runtime().Advance(1.1f);
    EXPECT_TRUE(Active(g.Interface.LevelComplete));
    EXPECT_FALSE(Active(g.Interface.LevelFailed));
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 1);
    // A second sequence started by the reports at 1 s would show its ad at 3 s, so the count is
    // taken again well after that.
    Runtime().Advance(3.0f);
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 1);
    EXPECT_EQ(Recorder().Count("ShowAds(LevelFailed)"), 0);
}

// The two reports would finish both objectives. Without the refusal, the lost level would turn
// into a win that pays coins and unlocks level 2.
TEST_F(RewardsEndTest, ALostLevelStaysLost) {
    LevelScene scene = OneMinuteLevel({CoinLine()}, 2);
    Vrenn_GameController& g = *scene.controller;
    g.GameLooseDelay = 1;
    Manager().GameLoose(0);
    LogCapture capture;
    Manager().ObjectiveComplete();
    Manager().ObjectiveComplete();
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "Objective Complete is being called after the level was lost !"),
              2);
    EXPECT_EQ(g.CompletedObjectives, 1);
    EXPECT_EQ(SaveData::Instance()->Coins, 0);
    EXPECT_EQ(SaveData::Instance()->Level, 1);
    EXPECT_EQ(Recorder().Played(SoundType::LevelFailed), 1);
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 0);
    Runtime().Advance(4.0f);
    EXPECT_TRUE(Active(g.Interface.LevelFailed));
    EXPECT_FALSE(Active(g.Interface.LevelComplete));
    EXPECT_EQ(Recorder().Count("ShowAds(LevelFailed)"), 1);
}

TEST_F(RewardsEndTest, TheSandboxDayEndsAsAWin) {
    LevelScene scene = Build({{0}}, [&](Vrenn_GameController& g) {
        g.ModeType = GameMode::SandboxMode;
        g.SandboxLevel.TaskData.push_back({Runtime().CreateObject("Task1"), "first"});
        g.GameWinDelay = 1;
    });
    Vrenn_GameController& g = *scene.controller;
    // Switched on beforehand so that the later check proves the sandbox step hides this panel,
    // rather than finding it never shown.
    g.Interface.GameComplete->SetActive(true);
    Manager().DayComplete();
    EXPECT_EQ(Recorder().Played(SoundType::LevelComplete), 1);
    EXPECT_EQ(SaveData::Instance()->Level, 2);
    // The clock stops with the day.
    const double clock = g.SandboxLevel.totalGameSeconds;
    Runtime().Advance(1.1f);
    EXPECT_TRUE(Active(g.Interface.LevelComplete));
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 1);
    // A second later the sandbox's own step: the level-complete panel, a second interstitial.
    Runtime().Advance(1.0f);
    EXPECT_TRUE(Active(g.Interface.LevelComplete));
    EXPECT_FALSE(Active(g.Interface.GameComplete));
    EXPECT_EQ(Recorder().Count("ShowAds(LevelComplete)"), 2);
    Runtime().Advance(1.5f);
    EXPECT_FLOAT_EQ(Runtime().GetTime().timeScale, 0.01f);
    // The day clock ticks once a second, so several ticks would show here if it had kept running
    // after the day was reported.
    EXPECT_EQ(g.SandboxLevel.totalGameSeconds, clock);
    // A second day report is refused by the game manager.
    LogCapture capture;
    Manager().DayComplete();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Day Complete is being called multiple times !"), 1);
}

}  // namespace
}  // namespace LevelTest
