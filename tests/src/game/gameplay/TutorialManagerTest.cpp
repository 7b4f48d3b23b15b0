// The mission tutorial: its steps on the text panel, the highlighted objectives, and the kill
// counter completing objectives once per latch.
#include <gtest/gtest.h>

#include "src/kit/session/level/Vrenn_GameController.h"
#include "src/shared/GameState.h"
#include "src/shared/VrennSettings.h"
#include "tests/src/game/gameplay/MissionsTestSupport.h"

namespace GameControllerTest {
namespace {

using ZelvoInteractive::Ostrel::Generic::GameState;

class TutorialManagerTest : public MissionsFixture {
  protected:
    // The panel, its text and the step's own pointer and button must agree, so a step left half
    // shown counts as not shown. n must be a valid index into TutorialTexts, as nothing checks it
    // here.
    bool StepShows(int n) {
        const Tutorials& step = Tutorial().TutorialTexts[static_cast<size_t>(n)];
        return Active(Tutorial().Panel) && Tutorial().Text->GetText() == step.Texts &&
               Active(step.Pointer) && Active(step.Button);
    }

    // A highlighted objective with `enemies` hidden enemies and its objects for objective 1.
    HighlightedObjective& Objective(int32_t index, int enemies = 0) {
        // Enemies and Objective1Objects start inactive, so that finding them active later proves
        // the objective switched them on.
        Engine::Collider& trigger =
            TaggedTrigger("Objective" + std::to_string(index), "HighlightedObject");
        auto* objective = trigger.GetSceneObject().AddComponent<HighlightedObjective>();
        objective->objectiveIndex = index;
        for (int n = 0; n < enemies; ++n) {
            Engine::SceneObject* enemy =
                Runtime().CreateObject("TutorialEnemy" + std::to_string(n));
            enemy->SetActive(false);
            objective->Enemies.emplace_back(enemy);
        }
        objective->Objective1Objects = Runtime().CreateObject("Objective1Objects");
        objective->Objective1Objects->SetActive(false);
        return *objective;
    }

    void Reach(HighlightedObjective& objective) {
        // Stands in for physical contact by handing the objective's collider straight to the
        // handler, so no frame has to pass before the result can be checked.
        Behaviour(0).OnTriggerBegin(*objective.GetSceneObject().GetComponent<Engine::Collider>());
    }

    // A level controller bound to the session with `completed` objectives done.
    void LevelWith(int32_t completed) {
        Runtime().Construct([&] {
            level_ =
                Runtime()
                    .CreateObject("Level")
                    ->AddComponent<ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController>();
        });
        // Construct wakes the controller before it returns, so this count is written after its
        // start-up and stands as given.
        level_->CompletedObjectives = completed;
        Manager().GC = level_;
    }

    ZelvoInteractive::Ostrel::Controllers::Vrenn_GameController* level_ = nullptr;
};

TEST_F(TutorialManagerTest, TheFirstStepShowsThreeSecondsIntoTheTutorialSceneOnly) {
    OpenWithMissions(0, true);
    Advance(2.9f);
    EXPECT_FALSE(Active(Tutorial().Panel));
    Advance(0.15f);
    EXPECT_TRUE(StepShows(0));
    EXPECT_EQ(Manager().CurrentGameState, GameState::GamePaused);
    // The panel pauses the session (its timer), not the world.
    EXPECT_FLOAT_EQ(TimeScale(), 1);

    Fresh();
    OpenWithMissions(0, false);
    Advance(4);
    EXPECT_FALSE(Active(Tutorial().Panel));
}

TEST_F(TutorialManagerTest, ClosingThePanelResumesAtTheDefaultTimeScale) {
    ZelvoInteractive::Ostrel::Settings::VrennSettings::Instance().DefaultTimeScale = 0.8f;
    OpenWithMissions(0, true);
    Advance(3.05f);
    Tutorial().ClosePanel();
    EXPECT_FALSE(Active(Tutorial().Panel));
    EXPECT_FLOAT_EQ(TimeScale(), 0.8f);
    EXPECT_EQ(Manager().CurrentGameState, GameState::GameResumed);
}

TEST_F(TutorialManagerTest, CompletedStepsMoveOnAndTheLastStepStaysCurrent) {
    OpenWithMissions(0, true);
    Advance(3.05f);
    // Sets the session's count to 9 and keeps the same number, against which the three completions
    // are expected to read 8, 7 and 6.
    const int32_t objectivesLeft = Manager().Objectives = 9;
    struct Case {
        int32_t indexAfter;
    };
    // Three steps: 0 -> 1 -> 2, then 2 again.
    int32_t reported = 0;
    for (const Case& c : {Case{1}, Case{2}, Case{2}}) {
        SCOPED_TRACE(c.indexAfter);
        const int32_t before = Tutorial().index;
        // The argument is the delay in seconds before the next step shows: the panel must still be
        // closed at 1.9 s and open at 2.05 s.
        Tutorial().ObjectiveCompleted(2);
        ++reported;
        EXPECT_EQ(Manager().Objectives, objectivesLeft - reported);
        EXPECT_FALSE(Active(Tutorial().Panel));
        // In the third round index stays at 2, so the step before is also the step to come and its
        // pointer is left out of this check.
        if (before != c.indexAfter) {
            EXPECT_FALSE(Active(Tutorial().TutorialTexts[static_cast<size_t>(before)].Pointer));
        }
        EXPECT_EQ(Tutorial().index, c.indexAfter);
        Advance(1.9f);
        EXPECT_FALSE(Active(Tutorial().Panel));
        Advance(0.15f);
        EXPECT_TRUE(StepShows(c.indexAfter));
    }
}

TEST_F(TutorialManagerTest, NoNewStepShowsOnceFourObjectivesAreComplete) {
    for (int32_t completed : {3, 4, 5}) {
        SCOPED_TRACE(completed);
        // Each count needs a fresh runtime, since the round before has already moved index to 1
        // and may have left the panel open.
        Fresh();
        OpenWithMissions(0, true);
        LevelWith(completed);
        Tutorial().ObjectiveCompleted(0);
        Advance(0.15f);
        EXPECT_EQ(Tutorial().index, 1);
        // With 3 completed the panel opens and with 4 or 5 it stays closed, though index has moved
        // to 1 in each case.
        EXPECT_EQ(Active(Tutorial().Panel), completed < 4);
    }
}

TEST_F(TutorialManagerTest, HighlightedObjectivesSetWhatIsToBeFought) {
    GameController& g = OpenWithMissions(0, true);
    struct Case {
        int32_t index;
        int enemies;
        int32_t total;
        bool objectsShown;
    };
    // Objective 0's group has one member more than the kills it asks for; objective 1 asks for
    // three; others set nothing.
    for (const Case& c : {Case{0, 4, 3, false}, Case{1, 0, 3, true}, Case{2, 2, 11, false}}) {
        SCOPED_TRACE(c.index);
        // 5 and 11 match neither of the values an objective is expected to write here, 0 and 3, so
        // a field it should leave alone can be told from one it set.
        g.CurrentCountDead = 5;
        g.TotalCountDead = 11;
        HighlightedObjective& objective = Objective(c.index, c.enemies);
        objective.Objective0();
        EXPECT_EQ(g.TotalCountDead, c.total);
        EXPECT_EQ(g.CurrentCountDead, c.index == 1 ? 0 : 5);
        EXPECT_EQ(Active(objective.Objective1Objects), c.objectsShown);
        // Objective 0 switches its enemies on and objective 2 leaves them hidden; the case for
        // objective 1 has no enemies, so this loop checks nothing there.
        for (const auto& enemy : objective.Enemies)
            EXPECT_EQ(Active(enemy), c.index == 0);
    }
}

TEST_F(TutorialManagerTest, ReachingAnObjectiveCountsItShowsTheStepAndClearsTheLatch) {
    GameController& g = OpenWithMissions(0, true);
    HighlightedObjective& objective = Objective(0, 3);
    g.OneTimeCall = true;
    Manager().Objectives = 5;
    Reach(objective);
    EXPECT_EQ(Manager().Objectives, 4);
    EXPECT_FALSE(objective.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(g.OneTimeCall);
    EXPECT_EQ(g.TotalCountDead, 2);
    Advance(0.15f);
    EXPECT_TRUE(StepShows(0));

    // A tagged object without the component is not an objective.
    Engine::Collider& plain = TaggedTrigger("Plain", "HighlightedObject");
    // The latch is raised again so that its staying up shows the handler did not treat the contact
    // as an objective.
    g.OneTimeCall = true;
    Behaviour(0).OnTriggerBegin(plain);
    EXPECT_TRUE(g.OneTimeCall);
    EXPECT_EQ(Manager().Objectives, 4);
}

TEST_F(TutorialManagerTest, TheCounterCompletesEachObjectiveOnceInOrder) {
    GameController& g = OpenWithMissions(0, true);
    std::vector<Engine::SceneObject*> triggers;
    for (int n = 0; n < 3; ++n) {
        Engine::SceneObject* trigger =
            Runtime().CreateObject("ObjectiveTrigger" + std::to_string(n));
        trigger->SetActive(n == 0);
        g.ObjectiveTrigger.emplace_back(trigger);
        triggers.push_back(trigger);
    }
    HighlightedObjective& first = Objective(0, 3);
    HighlightedObjective& second = Objective(1);
    Reach(first);
    // Three enemies give a target of 3 - 1 = 2, so this first kill leaves index at 0 and the
    // second completes the objective, which moves both g.i and index to 1 and activates the next
    // trigger.
    g.CheckEnemiesCounter();
    EXPECT_EQ(Tutorial().index, 0);
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 1);
    EXPECT_TRUE(triggers[1]->ActiveSelf());
    EXPECT_EQ(Tutorial().index, 1);
    Advance(0.15f);
    EXPECT_TRUE(StepShows(1));

    // The latch holds until the next objective is reached.
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 1);
    EXPECT_EQ(Tutorial().index, 1);

    Reach(second);
    // Reaching objective 1 cleared the latch and set the count back to 0 with a target of 3, so
    // two kills change nothing and the third completes it.
    for (int n = 0; n < 2; ++n)
        g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 1);
    g.CheckEnemiesCounter();
    EXPECT_EQ(g.i, 2);
    EXPECT_TRUE(triggers[2]->ActiveSelf());
    EXPECT_EQ(Tutorial().index, 2);
}

}  // namespace
}  // namespace GameControllerTest
