// The melee non-player character: fight, run and idle by squared distance, one trigger per
// change of state, nothing while disengaged or dead.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "src/game/enemies/AICharacterController.h"

namespace {

// One non-player character and its target stand in a bare runtime, and the tests step it at 50
// frames a second. Each frame the character compares its squared distance to the target with its
// limits, picks a state, fires that state's trigger if it differs from currentAnimState, and moves
// only while running. The tests reset triggers by hand to tell a new firing from an old one. The
// punch is separate: it reaches the target through the static TargetFlinch callback.
constexpr float kFrame = 1.0f / 50;

class AICharacterTest : public testing::Test {
  protected:
    AICharacterTest() {
        auto controller = std::make_shared<Engine::AnimatorController>();
        // These names must match what NameOf gives for the states, since the tests look triggers
        // up by that name.
        for (const char* name : {"Idle", "Running", "HitReaction", "Fight"})
            controller->AddTrigger(name);
        rt.Construct([&] {
            target = rt.CreateObject("Hero");
            Engine::SceneObject* object = rt.CreateObject("Brawler");
            animator = object->AddComponent<Engine::Animator>(controller);
            damage = object->AddComponent<DamageController>();
            npc = object->AddComponent<AICharacterController>();
            npc->target = target;
            // The engaged flag; with it off the character stands still however near the target is.
            npc->isIntract = true;
        });
    }

    Engine::Runtime rt;
    // Turns empty when the object is destroyed, which the standing-still test uses to take the
    // target away.
    Engine::Ref<Engine::SceneObject> target;
    Engine::Animator* animator = nullptr;
    DamageController* damage = nullptr;
    AICharacterController* npc = nullptr;
};

TEST_F(AICharacterTest, TheSquaredDistanceChoosesFightRunOrIdle) {
    struct Case {
        Engine::Vector3 offset;
        AnimStates state;
        bool moves;
    };
    // Offsets whose squared lengths are exact: 1, 2, 5, 10, 26.
    for (const Case& c : std::vector<Case>{{{1, 0, 0}, AnimStates::Fight, false},
                                           {{1, 1, 0}, AnimStates::Fight, false},
                                           {{2, 1, 0}, AnimStates::Running, true},
                                           {{3, 1, 0}, AnimStates::Idle, false},
                                           {{5, 1, 0}, AnimStates::Idle, false}}) {
        // Squared lengths 1 and 2 fight, 5 runs, 10 and 26 idle, so the limits lie between 2 and 5
        // and between 5 and 10.
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        // The running row moves the character, and the offsets are only exact when measured from
        // the origin.
        npc->GetTransform().SetPosition({0, 0, 0});
        npc->currentAnimState = AnimStates::HitReaction;  // so every state fires its trigger
        target->transform.SetPosition(c.offset);
        rt.Step(kFrame);
        EXPECT_EQ(npc->currentAnimState, c.state);
        EXPECT_TRUE(animator->GetTrigger(ZelvoInteractive::Shared::NameOf(c.state)));
        // Cleared so that the next row sees only its own firing; two states come up twice in the
        // list.
        animator->ResetTrigger(ZelvoInteractive::Shared::NameOf(c.state));
        const float moved = npc->GetTransform().Position().Magnitude();
        // A run covers one frame of forwardSpeed; the other states must not shift it at all.
        EXPECT_NEAR(moved, c.moves ? npc->forwardSpeed * kFrame : 0, 1e-4f);
    }
}

TEST_F(AICharacterTest, ItTurnsTowardTheTargetAndFiresAStateOnlyOnChange) {
    // Squared distance 5, so it runs, and the target lies about 27 degrees off the x axis, so
    // there is a turn to watch.
    target->transform.SetPosition({2, 0, 1});
    rt.Step(kFrame);
    ASSERT_EQ(npc->currentAnimState, AnimStates::Running);
    // With the trigger cleared by hand, finding it set after the next frame would mean the state
    // fired again.
    animator->ResetTrigger("Running");
    const float before = Engine::Vector3::Angle(npc->GetTransform().Forward(), {1, 0, 0});
    rt.Step(kFrame);
    EXPECT_FALSE(animator->GetTrigger("Running")) << "still running: no second trigger";
    rt.Advance(0.1f, kFrame);
    EXPECT_LT(Engine::Vector3::Angle(npc->GetTransform().Forward(), {1, 0, 0}), before);
}

TEST_F(AICharacterTest, DisengagedDeadOrTargetlessItStandsStill) {
    target->transform.SetPosition({2, 0, 1});
    rt.Step(kFrame);  // start
    // The first frame ran toward the target, so the position goes back to zero before the
    // measuring starts.
    npc->GetTransform().SetPosition({0, 0, 0});
    npc->isIntract = false;
    rt.Step(kFrame);
    // Each reason to stand still is undone before the next is set, so every frame tests one alone.
    npc->isIntract = true;
    damage->IsDead = true;
    rt.Step(kFrame);
    damage->IsDead = false;
    rt.DestroyNow(target.Get());
    rt.Step(kFrame);
    // One check serves all three frames: a single frame of running in any of them would leave the
    // position off zero.
    EXPECT_EQ(npc->GetTransform().Position(), Engine::Vector3::Zero());
}

TEST_F(AICharacterTest, ThePunchMakesTheTargetFlinch) {
    std::vector<Engine::SceneObject*> flinched;
    // The callback is static and captures a local list, so it has to be cleared before the test
    // ends.
    AICharacterController::TargetFlinch = [&](Engine::SceneObject& hit) {
        flinched.push_back(&hit);
    };
    npc->CallingOnAnimations();
    AICharacterController::TargetFlinch = nullptr;
    // With no callback set the punch must pass quietly; the list below still holds just the one
    // entry.
    npc->CallingOnAnimations();
    EXPECT_EQ(flinched, std::vector<Engine::SceneObject*>{target.Get()});
}

}  // namespace
