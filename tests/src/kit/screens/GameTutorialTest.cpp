// The scripted tutorial on a small hand-built interface: a panel, instructions with a button
// each, and targets under parents of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/PressButton.h"
#include "engine/interface/Text.h"
#include "engine/log/Log.h"
#include "src/kit/screens/GameTutorial.h"
#include "src/kit/session/GameManager.h"
#include "tests/src/kit/session/SessionTestSupport.h"

namespace {

using namespace ZelvoInteractive;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SceneObject;
using Ostrel::Controllers::GameManager;
using Ostrel::Controllers::GameTutorial;

constexpr float kFrame = 1.0f / 60;

// Holds a hand-built canvas with the tutorial's panel on it. Tests make instructions, hand them to
// one GameTutorial, and then alternate between waiting for a step to show and pressing its button.
class GameTutorialTest : public SessionTest::SessionFixture {
  protected:
    void SetUp() override {
        GameManager::Instance().InitializeGame();
        // A known start value, so that one report reads as 4 and a second one as 3.
        GameManager::Instance().Objectives = 5;
        canvas_ = runtime_.CreateObject("Canvas");
        canvas_->AddComponent<Engine::Canvas>();
        panel_ = runtime_.CreateObject("TutorialPanel", canvas_);
    }

    // An instruction with a text and (unless `withButton` is false) a button "Next<id>", whose
    // target "Target<id>" sits under a parent of its own.
    GameTutorial::Tutorial Instruction(int32_t id, bool withButton = true) {
        SceneObject* box = runtime_.CreateObject("Instruction" + std::to_string(id), panel_);
        runtime_.CreateObject("Text", box)
            ->AddComponent<Engine::Text>()
            ->SetText("Step " + std::to_string(id));
        if (withButton)
            runtime_.CreateObject("Next" + std::to_string(id), box)->AddComponent<Engine::Button>();
        // A parent per target makes a wrong return visible: with a shared parent, a target put
        // back in another's place would go unnoticed. The list is in call order, so parents_[0]
        // belongs to id 1 only if that instruction was made first; a braced list guarantees this,
        // as it is evaluated from left to right.
        SceneObject* parent = runtime_.CreateObject("Parent" + std::to_string(id), canvas_);
        parents_.push_back(parent);
        GameTutorial::Tutorial tutorial;
        tutorial.QueueID = id;
        tutorial.Instruction = box;
        tutorial.TargetObject = runtime_.CreateObject("Target" + std::to_string(id), parent);
        return tutorial;
    }

    GameTutorial* MakeTutorial(std::vector<GameTutorial::Tutorial> instructions,
                               float timeScale = 0) {
        // The component is added first and filled afterwards, with no frame in between, so the
        // tutorial finds its panel and instructions when its first frame runs.
        tutorial_ = runtime_.CreateObject("GameTutorial")->AddComponent<GameTutorial>();
        tutorial_->TimeScale = timeScale;
        tutorial_->TutorialPanel = panel_;
        tutorial_->Instructions = std::move(instructions);
        return tutorial_;
    }

    // Real-time frames, so the steps do not depend on the scale the tutorial sets.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime_.Step(kFrame);
    }
    // Runs until the step shows (the delay is one second of game time at the default scale).
    void UntilShown() {
        // The limit of 200 frames is about 3.3 s, well over the one second delay, and keeps a step
        // that never shows from hanging the test. Reaching it is not reported, so callers check
        // ShownStep themselves. A step that is still shown ends the loop at once, which is why
        // tests run a frame after a press before waiting again.
        for (int i = 0; i < 200 && !tutorial_->ShownStep(); ++i)
            runtime_.Step(kFrame);
    }
    void Press(int32_t id) {
        std::string error;
        EXPECT_TRUE(Engine::PressButtonByName(runtime_, "Next" + std::to_string(id), error))
            << error;
    }
    float Scale() { return runtime_.GetTime().timeScale; }
    // Compares each target's parent with the one the tutorial cached, so it means something only
    // after the first frame has filled ParentCache.
    bool TargetsHome() {
        for (const GameTutorial::Tutorial& t : tutorial_->Instructions) {
            if (t.TargetObject.Get()->Parent() != t.ParentCache.Get()) return false;
        }
        return true;
    }

    SceneObject* canvas_ = nullptr;
    SceneObject* panel_ = nullptr;
    std::vector<SceneObject*> parents_;
    GameTutorial* tutorial_ = nullptr;
};

TEST_F(GameTutorialTest, ThreeInstructionsReportTheObjectiveOnceAfterTheThirdButton) {
    MakeTutorial({Instruction(1), Instruction(2), Instruction(3)}, 1);
    for (int32_t id = 1; id <= 3; ++id) {
        UntilShown();
        ASSERT_EQ(tutorial_->ShownStep(), id);
        EXPECT_EQ(tutorial_->ShownText(), "Step " + std::to_string(id));
        EXPECT_TRUE(panel_->ActiveSelf());
        // Exactly one instruction may be active at a time. The ids start at 1 and the list at 0,
        // hence other - 1.
        for (int32_t other = 1; other <= 3; ++other) {
            EXPECT_EQ(tutorial_->Instructions[other - 1].Instruction.Get()->ActiveSelf(),
                      other == id);
        }
        // Checked while each step shows, the last included: the objective counts only after the
        // final press.
        EXPECT_EQ(GameManager::Instance().Objectives, 5);
        Press(id);
        Frames(1);
    }
    EXPECT_TRUE(tutorial_->ObjectiveReported());
    EXPECT_EQ(GameManager::Instance().Objectives, 4);
    EXPECT_FALSE(panel_->ActiveSelf());
    // A late extra call must do nothing. 120 frames are two seconds, longer than the delay before
    // a step, so a second report would have had time to happen.
    tutorial_->QueueInstruction();
    Frames(120);
    EXPECT_EQ(GameManager::Instance().Objectives, 4) << "reported twice";
}

TEST_F(GameTutorialTest, ZeroTimeScaleFreezesWhileShownAndTheDefaultReturnsOnThePress) {
    MakeTutorial({Instruction(1), Instruction(2)}, 0);
    EXPECT_FLOAT_EQ(Scale(), 1);
    UntilShown();
    ASSERT_EQ(tutorial_->ShownStep(), 1);
    EXPECT_FLOAT_EQ(Scale(), 0);
    Frames(300);  // frozen: nothing moves on without the button
    // The count stays at 1 after five seconds of real frames, because the tutorial's own clock
    // stands still at scale 0.
    EXPECT_EQ(tutorial_->count, 1);
    Press(1);
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(tutorial_->ShownStep());
    // The wait before the next one runs at the default scale: a second of frames.
    Frames(55);
    EXPECT_FALSE(tutorial_->ShownStep());
    Frames(10);
    EXPECT_EQ(tutorial_->ShownStep(), 2);
    EXPECT_FLOAT_EQ(Scale(), 0);
}

TEST_F(GameTutorialTest, TargetsAreUnderThePanelOnlyWhileTheirInstructionShows) {
    MakeTutorial({Instruction(1), Instruction(2)}, 1);
    // One frame lets the tutorial record the parents, and is far too short for the first step to
    // show.
    Frames(1);
    EXPECT_TRUE(TargetsHome());
    EXPECT_EQ(tutorial_->Instructions[0].ParentCache.Get(), parents_[0]);
    UntilShown();
    // Only the current target moves to the panel; the second one waits under its own parent.
    EXPECT_EQ(tutorial_->Instructions[0].TargetObject.Get()->Parent(), panel_);
    EXPECT_EQ(tutorial_->Instructions[1].TargetObject.Get()->Parent(), parents_[1]);
    Press(1);
    Frames(1);
    EXPECT_TRUE(TargetsHome());
    UntilShown();
    EXPECT_EQ(tutorial_->Instructions[1].TargetObject.Get()->Parent(), panel_);
    Press(2);
    Frames(1);
    EXPECT_TRUE(TargetsHome());
}

TEST_F(GameTutorialTest, PressesWhileTheNextInstructionIsPendingAreIgnored) {
    MakeTutorial({Instruction(1), Instruction(2), Instruction(3)}, 1);
    UntilShown();
    Press(1);
    // Calls the handler directly, once before and once after the frame that handles the press. If
    // either call counted, count would pass 2 and the second instruction would be skipped.
    tutorial_->QueueInstruction();  // a second press before the next instruction shows
    Frames(1);
    tutorial_->QueueInstruction();
    EXPECT_EQ(tutorial_->count, 2);
    UntilShown();
    EXPECT_EQ(tutorial_->ShownStep(), 2);
}

TEST_F(GameTutorialTest, StepsThatCannotShowAreWarnedAboutOnceAndSkipped) {
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        int32_t withoutButton;  // 0: every instruction has its button
        std::vector<int32_t> shown;
        std::vector<const char*> warnings;
    };
    // Steps run from 1 to the number of instructions. With ids 1, 3 and 4 there are three steps: 1
    // shows, 2 finds nothing and is skipped, 3 shows, and id 4 is never reached, which gives two
    // warnings.
    const std::vector<Case> cases = {
        {"a missing queue id",
         {1, 3, 4},
         0,
         {1, 3},
         {"no instruction can be shown for queue id 2",
          "the instruction with queue id 4 matches no step"}},
        {"an instruction without a button",
         {1, 2, 3},
         2,
         {1, 3},
         {"the instruction with queue id 2 has no button inside",
          "no instruction can be shown for queue id 2"}},
        {"the last one without a button", {1, 2}, 2, {1}, {"queue id 2 has no button inside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game manager, so the count left at 4 by the previous case has to be
        // put back.
        GameManager::Instance().Objectives = 5;
        std::vector<GameTutorial::Tutorial> instructions;
        for (int32_t id : c.ids)
            instructions.push_back(Instruction(id, id != c.withoutButton));
        // Starts before the tutorial exists, since the warnings are expected by the end of its
        // first frame, before any step shows.
        LogCapture log;
        MakeTutorial(std::move(instructions), 1);
        Frames(1);
        for (const char* warning : c.warnings)
            EXPECT_EQ(log.Count(LogLevel::Warning, warning), 1) << warning;
        for (int32_t id : c.shown) {
            UntilShown();
            ASSERT_EQ(tutorial_->ShownStep(), id);
            Press(id);
            Frames(1);
        }
        // Skipped steps must not hold back the objective. In the last case it is reported right
        // after the first press, because the only step left cannot show.
        EXPECT_TRUE(tutorial_->ObjectiveReported());
        EXPECT_EQ(GameManager::Instance().Objectives, 4);
        // Clears the case away, the tutorial first because it refers to the panel. The next case
        // uses the same button names, and one left over from this case could be found and pressed
        // instead.
        runtime_.DestroyNow(&tutorial_->GetSceneObject());
        runtime_.DestroyNow(panel_);
        panel_ = runtime_.CreateObject("TutorialPanel", canvas_);
    }
}

}  // namespace
