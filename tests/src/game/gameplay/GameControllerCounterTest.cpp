// The dead-enemy counter (missions outside the tutorial, objectives inside it) and the end of a
// melee fight sequence.
#include <gtest/gtest.h>

#include "src/game/combat/CombatScript.h"
#include "tests/src/game/gameplay/MissionsTestSupport.h"

namespace GameControllerTest {
namespace {

// Deaths are simulated by calling CheckEnemiesCounter directly, with no enemies in the scene. The
// helpers put the hero into a fight, read back whether the controller ended it, and look for the
// brief that follows a completed mission.
class GameControllerCounterTest : public MissionsFixture {
  protected:
    // Opens the scene with the missions and the tutorial manager.
    GameController& OpenCounting(int32_t selection, bool tutorial) {
        return OpenWithMissions(selection, tutorial);
    }

    // A fight sequence in progress: movement off, melee combat, the detector and the fight
    // buttons on, the body held in place.
    void Fighting(int32_t selection) {
        // The scene has to be open already, since Hero looks into the list that the build fills.
        // The combat script is added only when the hero has none, so a hero never gets a second
        // one from here.
        Engine::SceneObject* hero = Hero(selection);
        if (!hero->GetComponent<CombatScript>()) hero->AddComponent<CombatScript>();
        hero->GetComponent<CombatScript>()->SetEnabled(true);
        hero->GetComponent<Platform::Movement::MovementController>()->SetEnabled(false);
        hero->FindChild("enemy_detector")->SetActive(true);
        Game().FightSequence->SetActive(true);
        hero->GetComponent<Engine::PhysicsBody>()->SetConstraints(
            Engine::BodyConstraints::FreezePosition);
    }

    // This is true only when the movement controller, detector, fight buttons and body constraints
    // have all left the state that Fighting sets, with the body going from FreezePosition to
    // FreezeRotation. A false result therefore means at least one of them is unchanged, not that
    // all are. The combat script is not part of it and is read through CombatOn.
    bool FightEnded(int32_t selection) {
        Engine::SceneObject* hero = Hero(selection);
        return hero->GetComponent<Platform::Movement::MovementController>()->Enabled() &&
               !hero->FindChild("enemy_detector")->ActiveSelf() && !Active(Game().FightSequence) &&
               hero->GetComponent<Engine::PhysicsBody>()->Constraints() ==
                   Engine::BodyConstraints::FreezeRotation;
    }

    // The triggers start switched off, so one found active later was switched on by the
    // controller. They are appended to ObjectiveTrigger in the order returned, so with an empty
    // list to begin with, made[n] is the controller's trigger n.
    std::vector<Engine::SceneObject*> Triggers(int count) {
        std::vector<Engine::SceneObject*> made;
        for (int n = 0; n < count; ++n) {
            Engine::SceneObject* trigger = Runtime().CreateObject("Trigger" + std::to_string(n));
            trigger->SetActive(false);
            Game().ObjectiveTrigger.emplace_back(trigger);
            made.push_back(trigger);
        }
        return made;
    }

    // The hero must already have a CombatScript, which a call to Fighting guarantees.
    bool CombatOn(int32_t selection) {
        return Hero(selection)->GetComponent<CombatScript>()->Enabled();
    }

    // The fixture creates the fly button with touch acceptance off, so true means that the
    // controller turned it on.
    bool FlyTakesTouches() {
        return Game().FlyButton->GetComponent<Platform::Touch::TouchButton>()->TouchAcceptance();
    }

    // Whether a mission-complete brief shows within a second; the brief is closed again.
    bool CompletesAfterASecond() {
        // The brief follows the completion by one second, and the extra 0.05 s steps clear of that
        // edge. Closing the panel afterwards keeps a later call from taking the same brief for a
        // new one.
        Advance(1.05f);
        const bool completed = BriefShows(GameplayMissions::kMissionCompleted);
        Missions().BriefPanel->SetActive(false);
        return completed;
    }
};

// With a total of 3, the second death gives "2/3" and changes nothing else, the third gives "3/3"
// and completes, and the fourth gives "4/3" and completes again. The condition is thus reaching or
// passing the total, and the count is not reset on completion.
TEST_F(GameControllerCounterTest, AMissionCompletesAtItsTotalAndAgainOnEveryLaterDeath) {
    GameController& g = OpenCounting(0, false);
    g.TotalCountDead = 3;
    g.counterPanel->SetActive(true);
    Fighting(0);
    g.CheckEnemiesCounter();
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.CurrentCounterText->GetText(), "2/3");
    EXPECT_TRUE(Active(g.counterPanel));
    EXPECT_FALSE(FightEnded(0));
    EXPECT_FALSE(CompletesAfterASecond());

    g.CheckEnemiesCounter();
    EXPECT_EQ(g.CurrentCounterText->GetText(), "3/3");
    EXPECT_FALSE(Active(g.counterPanel));
    EXPECT_TRUE(FightEnded(0));
    EXPECT_FALSE(CombatOn(0));
    EXPECT_TRUE(CompletesAfterASecond());

    g.CheckEnemiesCounter();
    EXPECT_EQ(g.CurrentCounterText->GetText(), "4/3");
    EXPECT_TRUE(CompletesAfterASecond());
    // Outside the tutorial the latch, the objective index and the tutorial are left alone.
    EXPECT_FALSE(g.OneTimeCall);
    EXPECT_EQ(g.i, 0);
    EXPECT_EQ(Tutorial().index, 0);
}

// The total is left unset and reads 0, so the first death, a count of 1, has already passed it.
TEST_F(GameControllerCounterTest, AKillWithNoTotalCompletesTheMissionAtOnce) {
    GameController& g = OpenCounting(1, false);
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.CurrentCounterText->GetText(), "1/0");
    EXPECT_TRUE(CompletesAfterASecond());
}

// Open is used here instead of OpenCounting, so the scene has no missions component. The message
// is logged at Info level and so does not appear among the problems, which must stay empty.
TEST_F(GameControllerCounterTest, WithoutAMissionsComponentTheFightStillEndsAndSaysWhatIsMissing) {
    GameController& g = Open(1);
    Fighting(1);
    LogCapture capture;
    g.CheckEnemiesCounter();
    EXPECT_TRUE(FightEnded(1));
    EXPECT_EQ(Problems(capture), std::vector<std::string>{});
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "GameController: no missions component"));
    EXPECT_FALSE(CombatOn(1));
}

// The total of 2 is reached on the second call. The index moves from 0 to 1 first and the trigger
// at the new index is then switched on, so triggers[0] is not the one that lights up. The
// tutorial's own index moves by one in the same call.
TEST_F(GameControllerCounterTest, ATutorialObjectiveCompletesOnceUntilTheLatchIsCleared) {
    GameController& g = OpenCounting(0, true);
    std::vector<Engine::SceneObject*> triggers = Triggers(3);
    g.TotalCountDead = 2;
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 0);
    EXPECT_EQ(Tutorial().index, 0);
    EXPECT_FALSE(FlyTakesTouches());

    g.CheckEnemiesCounter();
    EXPECT_TRUE(g.OneTimeCall);
    EXPECT_EQ(g.i, 1);
    EXPECT_TRUE(triggers[1]->ActiveSelf());
    EXPECT_FALSE(triggers[2]->ActiveSelf());
    EXPECT_EQ(Tutorial().index, 1);
    EXPECT_TRUE(FlyTakesTouches());
    // The tutorial's counter never completes a mission.
    EXPECT_FALSE(CompletesAfterASecond());

    // Later deaths do nothing while the latch holds.
    g.CheckEnemiesCounter();
    // The count is past the total of 2 by now, so it is OneTimeCall alone that keeps the objective
    // from completing again.
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 1);
    EXPECT_EQ(Tutorial().index, 1);
    EXPECT_FALSE(triggers[2]->ActiveSelf());

    // The next objective clears the latch and sets its own count.
    g.OneTimeCall = false;
    // With the latch open, the count at 0 and a total of 1, a single death completes this
    // objective and moves the index from 1 to 2.
    g.CurrentCountDead = 0;
    g.TotalCountDead = 1;
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 2);
    EXPECT_TRUE(triggers[2]->ActiveSelf());
    EXPECT_EQ(Tutorial().index, 2);
}

TEST_F(GameControllerCounterTest, AFlyButtonThatIsAPlainImageCatchesTouchesAfterTheObjective) {
    GameController& g = OpenCounting(2, true);
    // The replacement has a Picture but no TouchButton, so the controller has to fall back to the
    // image. Pointer catching is turned off first, which makes the final true the controller's
    // doing. The total is 0, so one death is enough.
    g.FlyButton = Runtime().CreateObject("PlainFly");
    auto* image = g.FlyButton->AddComponent<Engine::Picture>();
    image->SetCatchesPointer(false);
    g.CheckEnemiesCounter();
    EXPECT_TRUE(image->CatchesPointer());
}

// There are two triggers and the index starts at 1, so completing the objective moves it to 2, one
// past the end. The index still advances, but no trigger is touched.
TEST_F(GameControllerCounterTest, PastTheLastTriggerNothingIsSwitchedOn) {
    GameController& g = OpenCounting(0, true);
    std::vector<Engine::SceneObject*> triggers = Triggers(2);
    g.i = 1;
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 2);
    EXPECT_FALSE(triggers[0]->ActiveSelf());
    EXPECT_FALSE(triggers[1]->ActiveSelf());
    // The step is still reported to the tutorial.
    EXPECT_EQ(Tutorial().index, 1);

    // These indexes lie below the list, just past its end and well past it; ObjectiveOn must
    // ignore all three.
    for (int32_t index : {-1, 2, 7}) {
        g.i = index;
        g.ObjectiveOn();
    }
    EXPECT_FALSE(triggers[0]->ActiveSelf() || triggers[1]->ActiveSelf());
    // A valid index does switch its trigger on, which shows that the calls above did nothing
    // because of their range.
    g.i = 0;
    g.ObjectiveOn();
    EXPECT_TRUE(triggers[0]->ActiveSelf());
}

TEST_F(GameControllerCounterTest, TheCounterTextIsBothNumbersJoinedBySlash) {
    GameController& g = Open(0);
    g.UpdateTextCounter(2, 5);
    EXPECT_EQ(g.CurrentCounterText->GetText(), "2/5");
    // The count is written as given, without clamping a negative value to zero.
    g.UpdateTextCounter(-1, 12);
    EXPECT_EQ(g.CurrentCounterText->GetText(), "-1/12");
    // The text's whole scene object is destroyed, so the next call finds a reference whose target
    // is gone and has to return without writing.
    Runtime().DestroyNow(&g.CurrentCounterText->GetSceneObject());
    g.UpdateTextCounter(3, 5);  // no text: nothing to write
}

// Fighting brings each hero into the same state, magnet hero included, so the different results
// come from the controller's choice of hero. For selection 2 nothing may change: the fight has not
// ended and combat stays on.
TEST_F(GameControllerCounterTest, EndingAFightActsOnTheActiveFlyingOrSwordHeroOnly) {
    struct Case {
        int32_t selection;
        bool ends;
    };
    // The magnet hero has no melee fight sequence to end.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.selection);
        Fresh();
        GameController& g = OpenCounting(c.selection, false);
        Fighting(c.selection);
        g.ResetPlayerSequenceFight();
        EXPECT_EQ(FightEnded(c.selection), c.ends);
        EXPECT_EQ(CombatOn(c.selection), !c.ends);
    }
}

TEST_F(GameControllerCounterTest, EndingAFightWithoutTheHeroObjectDoesNothing) {
    GameController& g = OpenCounting(1, false);
    Fighting(1);
    // The fixture keeps plain pointers to the heroes, so Hero(1), and with it FightEnded(1), must
    // not be used after this. The fight buttons are checked instead because they belong to the
    // controller.
    Runtime().DestroyNow(Hero(1));
    g.ResetPlayerSequenceFight();
    EXPECT_TRUE(Active(g.FightSequence));
}

}  // namespace
}  // namespace GameControllerTest
