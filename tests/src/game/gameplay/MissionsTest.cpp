// The city's missions: the choice of mission per hero, the brief, completion through the kill
// counter, the re-armed triggers, the brief panel's close button and faulty lists.
#include <gtest/gtest.h>

#include "tests/src/game/gameplay/MissionsTestSupport.h"

namespace GameControllerTest {
namespace {

using ZelvoInteractive::Ostrel::Controllers::SaveData;

// Adds nothing to the fixture but a suite name. Time runs in frames of 1/50 s, so Advance(0.9f) is
// 45 frames, just short of a one-second delay, and a further 0.15 s takes it past the 50th.
class MissionsTest : public MissionsFixture {};

TEST_F(MissionsTest, EachHeroPlaysItsOrdinaryMissionsThenItsBossMission) {
    struct Case {
        int32_t selection;
        int32_t ordinaryBeforeBoss, boss, count;
        bool unlocksSwitching;
    };
    // The boss is the last entry of each list. For hero 0, with 7 missions, the ordinary ones are
    // 0 to 5 and the boss is 6, chosen after four ordinary ones; the other two have ordinary
    // missions 0 to 3 and boss 4.
    const Case cases[] = {{0, 4, 6, 7, true}, {1, 3, 4, 5, false}, {2, 3, 4, 5, false}};
    for (const Case& c : cases) {
        // Several seeds, so that "never mission 0 first" and "never twice in a row" are seen
        // over many draws.
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "hero " << c.selection << " seed " << seed);
            Fresh();
            // Set before the scene opens, so that each draw in it follows from the seed.
            Runtime().Service<Engine::RandomSource>().SetSeed(seed);
            GameController& g = OpenWithMissions(c.selection);
            MissionsBehaviour& hero = Behaviour(c.selection);
            // Matches no mission, so the first draw passes the "not twice in a row" check. It is
            // carried over from round to round.
            int32_t previous = -1;
            // Two rounds: the boss resets the count and the next round starts over.
            for (int round = 0; round < 2; ++round) {
                for (int32_t n = 0; n < c.ordinaryBeforeBoss; ++n) {
                    const int32_t chosen = hero.ChooseAndStartMission(g, Missions());
                    // Mission 0 is barred only for the very first draw; in the second round it may
                    // come first.
                    EXPECT_GE(chosen, round == 0 && n == 0 ? 1 : 0);
                    EXPECT_LE(chosen, c.count - 2);
                    EXPECT_NE(chosen, previous);
                    EXPECT_EQ(hero.MissionNumber, chosen);
                    EXPECT_EQ(hero.previousMissionNumber, chosen);
                    // The fixture gives mission n a target of n + 2 kills, so mission 3 asks for 5
                    // and the boss mission 6 for 8.
                    EXPECT_EQ(g.TotalCountDead, chosen + 2);
                    // Only the first round can expect this: the unlock is saved, so it stays set
                    // for hero 0 through the second.
                    if (round == 0) {
                        EXPECT_FALSE(SaveData::Instance()->NowYouCanChangeYourCharacter);
                    }
                    previous = chosen;
                }
                EXPECT_EQ(hero.ChooseAndStartMission(g, Missions()), c.boss);
                EXPECT_EQ(hero.missionCounter, 0);
                EXPECT_EQ(g.TotalCountDead, c.boss + 2);
                // No kill has been counted, so the unlock comes with the choice of the boss
                // mission, not with beating it.
                EXPECT_EQ(SaveData::Instance()->NowYouCanChangeYourCharacter, c.unlocksSwitching);
                previous = c.boss;
            }
        }
    }
}

TEST_F(MissionsTest, ATriggerStartsTheMissionAndItsBriefFollowsASecondLater) {
    GameController& g = OpenWithMissions(1);
    // Left over as if from an earlier mission, to show that a new one starts its count at 0.
    g.CurrentCountDead = 4;
    EnterMissionTrigger(1);
    MissionsBehaviour& hero = Behaviour(1);
    const int32_t mission = hero.MissionNumber;
    const MissionRecord& record = Missions().katanorMissions[static_cast<size_t>(mission)];
    EXPECT_TRUE(hero.oneTimeCall);
    EXPECT_EQ(hero.missionCounter, 1);
    // Holds the number of the mission chosen, ordinary ones included: this is the hero's first.
    EXPECT_EQ(Missions().bossLevel, mission);
    EXPECT_EQ(g.CurrentCountDead, 0);
    EXPECT_EQ(g.TotalCountDead, record.TotalEnemies);
    EXPECT_TRUE(Active(g.counterPanel));
    EXPECT_EQ(g.CurrentCounterText->GetText(), "0/" + std::to_string(record.TotalEnemies));
    for (const auto& trigger : Missions().allMissionTriggers)
        EXPECT_FALSE(Active(trigger));

    // A second trigger while the mission runs is ignored.
    EnterMissionTrigger(1);
    // The oneTimeCall latch, set by the first entry, turns the second one away; otherwise the
    // count would be 2.
    EXPECT_EQ(hero.missionCounter, 1);

    Advance(0.9f);
    EXPECT_FALSE(Active(Missions().BriefPanel));
    // The enemies come with the brief after the delay, not with the trigger.
    EXPECT_FALSE(Missions().CurrentEnemy);
    Advance(0.15f);
    EXPECT_TRUE(BriefShows(record.MissionDetail));
    ASSERT_TRUE(Missions().CurrentEnemy);
    // The group in play is a copy. The template stays inactive in the list, so the mission can be
    // played again after the copy is destroyed.
    EXPECT_NE(Missions().CurrentEnemy.Get(), record.EnemiesParent.Get());
    EXPECT_TRUE(Active(Missions().CurrentEnemy));
    EXPECT_NE(Missions().CurrentEnemy->FindChild("Enemy"), nullptr);
    EXPECT_FALSE(Active(record.EnemiesParent));
    EXPECT_FALSE(Active(Missions().ControlsCanvas));

    // Closing the brief gives the controls back.
    Missions().OffPanel();
    EXPECT_FALSE(Active(Missions().BriefPanel));
    EXPECT_TRUE(Active(Missions().ControlsCanvas));
}

TEST_F(MissionsTest, TheTemplatesAndTheBriefStartHidden) {
    // The fixture creates these objects without hiding them; it is the first frame, run by
    // OpenWithMissions, that does so.
    OpenWithMissions(0);
    EXPECT_FALSE(Active(Missions().BriefPanel));
    for (const auto& mission : Missions().aerionMissions)
        EXPECT_FALSE(Active(mission.EnemiesParent));
    for (const auto& mission : Missions().ferranoMissions)
        EXPECT_FALSE(Active(mission.EnemiesParent));
}

TEST_F(MissionsTest, KillsCompleteTheMissionAndTheTriggersTakeTheHeroAgainTenSecondsLater) {
    GameController& g = OpenWithMissions(2);
    EnterMissionTrigger(2);
    Advance(1.05f);
    Missions().OffPanel();
    // A reference that turns false once the object is destroyed, which is how the clean-up is seen
    // below.
    Engine::Ref<Engine::SceneObject> group = Missions().CurrentEnemy;
    // Counts from 1 and so stops one kill short of the target. The two seconds that follow are
    // longer than the completion delay, so an early completion would show.
    for (int32_t n = 1; n < g.TotalCountDead; ++n)
        g.CheckEnemiesCounter();
    Advance(2);
    EXPECT_FALSE(Active(Missions().BriefPanel));
    EXPECT_FALSE(Missions().IsChangeButtonShowInstruction);

    g.CheckEnemiesCounter();
    // The counter goes at the last kill itself, while the brief and the triggers wait a second.
    EXPECT_FALSE(Active(g.counterPanel));
    Advance(0.9f);
    EXPECT_FALSE(Active(Missions().BriefPanel));
    Advance(0.15f);
    EXPECT_TRUE(BriefShows(GameplayMissions::kMissionCompleted));
    EXPECT_TRUE(Missions().IsChangeButtonShowInstruction);
    for (const auto& trigger : Missions().allMissionTriggers)
        EXPECT_TRUE(Active(trigger));

    // The beaten group and the trigger latch both go 10 s later.
    Advance(9.85f);
    EXPECT_TRUE(group);
    EXPECT_TRUE(Behaviour(2).oneTimeCall);
    // The triggers are visible again by now, but the latch still holds, so entering one does not
    // count.
    EnterMissionTrigger(2);
    EXPECT_EQ(Behaviour(2).missionCounter, 1);
    Advance(0.15f);
    EXPECT_FALSE(group);
    EXPECT_FALSE(Behaviour(2).oneTimeCall);
    EnterMissionTrigger(2);
    EXPECT_EQ(Behaviour(2).missionCounter, 2);
}

TEST_F(MissionsTest, AfterTheFlyingHerosBossTheBriefTellsOnceWhereToSwitchHeroes) {
    GameController& g = OpenWithMissions(0);
    MissionsBehaviour& hero = Behaviour(0);
    // As if four ordinary missions had been played, which makes the next choice the boss.
    hero.missionCounter = 4;
    EnterMissionTrigger(0);
    EXPECT_EQ(hero.MissionNumber, GameplayMissions::kAerionBossMission);
    Advance(1.05f);
    Missions().OffPanel();
    // Before the boss is beaten, closing the brief only closes it.
    EXPECT_FALSE(Active(Missions().BriefPanel));
    // All the kills this time, from 0: the boss mission 6 takes 8.
    for (int32_t n = 0; n < g.TotalCountDead; ++n)
        g.CheckEnemiesCounter();
    Advance(1.05f);
    ASSERT_TRUE(BriefShows(GameplayMissions::kMissionCompleted));
    // Closing the completion brief brings the panel straight back with the instruction. isOnetime
    // records that it was given, so the next close really closes.
    Missions().OffPanel();
    EXPECT_TRUE(BriefShows(GameplayMissions::kChangeHeroInstruction));
    EXPECT_TRUE(Missions().isOnetime);
    Missions().OffPanel();
    EXPECT_FALSE(Active(Missions().BriefPanel));
}

TEST_F(MissionsTest, AnotherHerosBossOrAnOrdinaryMissionGivesNoSwitchInstruction) {
    struct Case {
        int32_t selection, counter;
    };
    // The sword hero's boss is mission 4; the flying hero's ordinary missions are below 6.
    for (const Case& c : {Case{1, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.selection);
        Fresh();
        GameController& g = OpenWithMissions(c.selection);
        Behaviour(c.selection).missionCounter = c.counter;
        EnterMissionTrigger(c.selection);
        Advance(1.05f);
        for (int32_t n = 0; n < g.TotalCountDead; ++n)
            g.CheckEnemiesCounter();
        Advance(1.05f);
        // A single close must be enough here, as no instruction follows it.
        Missions().OffPanel();
        EXPECT_FALSE(Active(Missions().BriefPanel));
        EXPECT_FALSE(Missions().isOnetime);
    }
}

TEST_F(MissionsTest, AListTooShortStartsNoMissionAndSaysWhy) {
    struct Case {
        int32_t selection;
        ListSizes sizes;
    };
    // Fewer than three entries, or the boss mission's place missing from the list.
    for (const Case& c : {Case{0, {2, 5, 5}}, Case{0, {5, 5, 5}}, Case{2, {7, 5, 0}}}) {
        SCOPED_TRACE(c.selection);
        Fresh();
        GameController& g = OpenWithMissions(c.selection, false, c.sizes);
        LogCapture capture;
        // A refusal returns -1 and leaves the kill target and the mission count untouched.
        EXPECT_EQ(Behaviour(c.selection).ChooseAndStartMission(g, Missions()), -1);
        EXPECT_TRUE(
            capture.Contains(LogLevel::Error, "MissionsBehaviour: the hero's mission list"));
        EXPECT_EQ(g.TotalCountDead, 0);
        EXPECT_EQ(Behaviour(c.selection).missionCounter, 0);
        // Longer than the one-second delay of a brief, so a routine started in spite of the
        // refusal would show.
        Advance(1.5f);
        EXPECT_FALSE(Active(Missions().BriefPanel));
    }
}

TEST_F(MissionsTest, NoActiveHeroOrAMissingMissionStartsNothing) {
    // No hero has the number 7, so none is active. Each hero still has its MissionsBehaviour,
    // which lets the test call one.
    GameController& g = OpenWithMissions(7);
    LogCapture capture;
    EXPECT_EQ(Behaviour(0).ChooseAndStartMission(g, Missions()), -1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "MissionsBehaviour: no hero is active"));

    // Started directly, past the choice that keeps numbers in range: 9 is beyond the seven entries
    // and -1 is below them. Both errors are logged before any frame is stepped, so the number is
    // checked ahead of the delay.
    Missions().StartRoutine(Missions().CallingForAAerionMission(9));
    Missions().StartRoutine(Missions().CallingMissionForKatanor(-1));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameplayMissions: there is no mission 9"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameplayMissions: there is no mission -1"));
    Advance(1.5f);
    EXPECT_FALSE(Active(Missions().BriefPanel));
    EXPECT_FALSE(Missions().CurrentEnemy);
}

TEST_F(MissionsTest, AMissionWithoutItsEnemyGroupStillBriefs) {
    OpenWithMissions(0);
    // Only the enemy group is taken away; the text stays, so the brief can still be shown.
    Missions().aerionMissions[2].EnemiesParent = nullptr;
    LogCapture capture;
    Missions().StartRoutine(Missions().CallingForAAerionMission(2));
    Advance(1.05f);
    EXPECT_TRUE(BriefShows("Aerion mission 2"));
    EXPECT_FALSE(Missions().CurrentEnemy);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "GameplayMissions: the mission has no enemy"));
}

TEST_F(MissionsTest, ARoutineOutlivingTheMissionsDoesNothing) {
    GameController& g = OpenWithMissions(0);
    // A target of 1 lets a single kill complete the mission and start the controller's delayed
    // routine without choosing a mission.
    g.TotalCountDead = 1;
    g.CheckEnemiesCounter();
    // Fetched before the missions are destroyed, because Missions() must not be used afterwards.
    // The panel is an object of its own and outlives them.
    Engine::Ref<Engine::SceneObject> brief = Missions().BriefPanel;
    Runtime().DestroyNow(&Missions().GetSceneObject());
    Advance(1.5f);  // the controller's routine wakes to no missions component
    EXPECT_FALSE(Active(brief));
}

}  // namespace
}  // namespace GameControllerTest
