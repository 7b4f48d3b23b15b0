// The hero's side of a melee fight: the press gate, target choice, the combo, the dash, the
// impact frame, the final blow, the flinch and the counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/src/game/combat/CombatFixture.h"

namespace CombatTest {
namespace {

using Strings = std::vector<std::string>;
constexpr float kNear = 0.02f;
// kHeroTriggers without "Dodge" and "Hit", for cases where a combatant's strike could add a flinch
// to what is read.
const Strings kAttacks{"AirKick", "AirKick2", "AirPunch", "AirKick3", "GroundPunch"};

class CombatScriptTest : public CombatFixture {};

TEST_F(CombatScriptTest, PressesAreTakenEveryHalfSecondAtTheEarliestAndWalkTheComboRound) {
    // With 100 health no blow here can be the final one, which would slow time and upset the
    // measured gaps.
    Build({{0, 0, 5}, {0, 0, -5}}, 100);
    HoldStill();
    std::vector<double> accepted;
    Strings played;
    // Each pass takes two frames, 0.04 s, one for the key going down and one for it going up. The
    // shortest gap that satisfies the half second is therefore 13 passes, 0.52 s, and five attacks
    // fit into 2.6 s.
    while (Rt().GetTime().time < 2.6) {
        Press();
        const Strings set = TakeTriggers();
        if (!set.empty()) {
            accepted.push_back(Rt().GetTime().time);
            played.insert(played.end(), set.begin(), set.end());
        }
        Step();
    }
    // The combo begins at its second entry and wraps from AirKick3 to AirKick. GroundPunch is no
    // part of the round.
    EXPECT_EQ(played, (Strings{"AirKick2", "AirPunch", "AirKick3", "AirKick", "AirKick2"}));
    ASSERT_EQ(accepted.size(), 5u);
    EXPECT_GE(accepted[0], 0.5 - kFrame);
    for (size_t n = 1; n < accepted.size(); ++n)
        EXPECT_GE(accepted[n] - accepted[n - 1], 0.5 - 1e-4) << n;
}

TEST_F(CombatScriptTest, WithoutADirectorTheFirstPressOnlyLooksItUp) {
    Build({}, 3, false);
    // Waits out the opening half second, so that the press is not refused merely for coming too
    // early.
    Run(0.6f);
    Press();
    EXPECT_TRUE(TakeTriggers().empty());
    EXPECT_TRUE(movement->Enabled());
    EXPECT_FALSE(combat->isAttackingEnemy);
}

TEST_F(CombatScriptTest, WithNobodyAliveAPressIsAGroundPunchThatHoldsTheHeroForFourTenths) {
    Build({});
    Run(0.6f);
    Press();
    EXPECT_EQ(TakeTriggers(), Strings{"GroundPunch"});
    EXPECT_TRUE(combat->isAttackingEnemy);
    EXPECT_FALSE(movement->Enabled());
    // Two separate times run from the press: the attack flag clears between 0.16 and 0.24 s, while
    // movement returns only between 0.36 and 0.46 s.
    Run(0.16f);
    EXPECT_TRUE(combat->isAttackingEnemy);
    Run(0.08f);
    EXPECT_FALSE(combat->isAttackingEnemy);
    Run(0.12f);
    EXPECT_FALSE(movement->Enabled());
    Run(0.1f);
    EXPECT_TRUE(movement->Enabled());
}

TEST_F(CombatScriptTest, APressDashesAtTargetsNearerThanFifteenUnits) {
    struct Case {
        float distance;
        Strings triggers;
        float heroEndsAt;
        bool keepsTarget;
    };
    // The limit is exclusive: 15.0 finds no target, 14.9 does. The dash ends 0.95 short of the
    // combatant, at 14.9 - 0.95 = 13.95. At 0.9 the hero is already inside that gap and must not
    // be pushed back.
    const Case cases[] = {
        {15.0f, {"GroundPunch"}, 0, false},
        {14.9f, {"AirKick2"}, 14.9f - 0.95f, true},
        {0.9f, {"AirKick2"}, 0, true},  // already closer than the strike gap: stays put
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Build({{0, 0, c.distance}}, 100);
        HoldStill();
        Run(0.5f);
        Press();
        // A combatant this close may have struck at the hero already: only the attacks count.
        EXPECT_EQ(TakeTriggers(*heroAnimator, kAttacks), c.triggers);
        EXPECT_EQ(combat->lockedTarget.Get() != nullptr, c.keepsTarget);
        EXPECT_EQ(enemies[0]->isLockedTarget, c.keepsTarget);
        Run(0.3f);
        // Only the case with a real dash is checked on the way. For the others the end is 0, and a
        // hero who rightly stays at 0 would fail a limit of -1.
        if (c.heroEndsAt > 1) {
            EXPECT_LT(HeroAt().z, c.heroEndsAt - 1);  // still on the way
        }
        Run(0.4f);
        EXPECT_NEAR(HeroAt().z, c.heroEndsAt, kNear);
        EXPECT_NEAR(HeroAt().x, 0, kNear);
    }
}

TEST_F(CombatScriptTest, TheDashTurnsTheHeroToFaceItsTarget) {
    // The target lies along +x while the hero starts out facing +z, so the forward x has to go
    // from 0 to 1.
    Build({{6, 0, 0}}, 100);
    HoldStill();
    Run(0.5f);
    Press();
    Run(0.3f);
    EXPECT_NEAR(hero->transform.Forward().x, 1, kNear);
}

TEST_F(CombatScriptTest, TheFinalBlowRunsAtHalfSpeedForTwoRealSecondsThroughItsCamera) {
    // A single combatant with 1 health makes the very first press the final blow.
    Build({{0, 0, 5}}, 1);
    HoldStill();
    Run(0.5f);
    Press();
    const Strings played = TakeTriggers();
    ASSERT_EQ(played.size(), 1u);
    // Which of the four air attacks is played is left open; searching the joined names accepts any
    // one of them and rejects GroundPunch.
    EXPECT_NE(std::string("AirKick AirKick2 AirPunch AirKick3").find(played[0]), std::string::npos);
    EXPECT_FLOAT_EQ(Rt().GetTime().timeScale, 0.5f);
    EXPECT_TRUE(lastHitCamera->ActiveSelf());
    EXPECT_NEAR((focus->transform.Position() - Vector3{0, 0, 5}).Magnitude(), 0, kNear);

    // Run counts frames of real time, so 1.9 s and then 2.1 s lie on either side of the two real
    // seconds, although game time moves at half that pace.
    Run(1.9f);
    EXPECT_FLOAT_EQ(Rt().GetTime().timeScale, 0.5f);
    EXPECT_TRUE(lastHitCamera->ActiveSelf());
    Run(0.2f);
    EXPECT_FLOAT_EQ(Rt().GetTime().timeScale, 1);
    EXPECT_FALSE(lastHitCamera->ActiveSelf());
    // 1.5 s of game time block the next attack: 1 s passed at half speed, 0.1 s since.
    EXPECT_TRUE(combat->isAttackingEnemy);
    // Back at full speed, this brings the game time since the press to about 1.6 s, past the 1.5 s
    // block.
    Run(0.5f);
    EXPECT_FALSE(combat->isAttackingEnemy);

    // The fixture's hero controller has no clips to fire the event, so the impact frame is called
    // by hand. Only now does the combatant die and get counted; the slow motion alone does
    // neither.
    combat->HitEvent();
    EXPECT_FALSE(enemies[0]->Enabled());
    EXPECT_EQ(game->CurrentCountDead, 1);
}

TEST_F(CombatScriptTest, TheImpactFrameLandsTheBlowOnTheLockedTargetOnly) {
    Build({{0, 0, 3}, {3, 0, 0}});
    HoldStill();
    std::vector<EnemyScript*> hits;
    combat->OnHit.Add([&](EnemyScript* target) { hits.push_back(target); });

    // Without a locked target the event must neither report a hit nor shake the camera.
    combat->HitEvent();  // nobody locked yet
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(shake->shakeTimer, 0);

    // The target is locked directly, without a press, so the result depends on the impact frame
    // alone. The detector is given the same target to show that landing the blow clears it.
    combat->lockedTarget = enemies[0];
    detection->SetCurrentTarget(enemies[0]);
    combat->HitEvent();
    EXPECT_EQ(hits, std::vector<EnemyScript*>{enemies[0]});
    EXPECT_EQ(enemies[0]->health, 2);
    EXPECT_EQ(enemies[1]->health, 3);
    EXPECT_EQ(detection->CurrentTarget(), nullptr);
    EXPECT_FLOAT_EQ(shake->shakeTimer, 0.5f);
}

TEST_F(CombatScriptTest, AnImpactFrameAfterEveryoneIsDeadDoesNothing) {
    Build({{0, 0, 3}}, 1);
    HoldStill();
    int hits = 0;
    combat->OnHit.Add([&](EnemyScript*) { ++hits; });
    combat->lockedTarget = enemies[0];
    combat->HitEvent();
    // The first call killed the only combatant. The second must not report another hit or raise
    // the death count to 2.
    combat->HitEvent();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(game->CurrentCountDead, 1);
}

TEST_F(CombatScriptTest, TheAttackClipsImpactFrameCallsHitEvent) {
    Build({{0, 0, 3}});
    HoldStill();
    // Replaces the fixture's controller, which only holds triggers, with one that plays a clip, so
    // the event travels from the animation to the hero's HitEvent. AirKick2 is the trigger the
    // first press of a fight sets.
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddTrigger("AirKick2");
    auto kick = std::make_shared<Engine::AnimationClip>(
        "Kick", 0.5f, false, std::vector<Engine::AnimationEvent>{{0.3f, "HitEvent"}});
    Engine::AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Idle", nullptr);
    base.AddState("Kick", kick);
    base.AddAnyStateTransition("Kick").If("AirKick2");
    heroAnimator->SetController(controller);
    Run(0.5f);
    Press();
    // The event sits at 0.3 s in the clip: 0.2 s after the press the health is untouched, at 0.4 s
    // the blow has landed.
    Run(0.2f);
    EXPECT_EQ(enemies[0]->health, 3);
    Run(0.2f);
    EXPECT_EQ(enemies[0]->health, 2);
}

TEST_F(CombatScriptTest, AStrikeMakesTheHeroFlinchWithoutControlForHalfASecond) {
    for (bool withAnimator : {true, false}) {
        SCOPED_TRACE(withAnimator);
        Build({{0, 0, 3}});
        HoldStill();
        // With the animator cleared, the strike finds it again but sets no "Hit" this time; the
        // loss of control applies either way.
        if (!withAnimator) combat->animator = nullptr;
        combat->DamageEvent();
        EXPECT_EQ(TakeTriggers(), withAnimator ? Strings{"Hit"} : Strings{});
        EXPECT_EQ(combat->animator.Get(), heroAnimator);  // looked up again when missing
        EXPECT_FALSE(movement->Enabled());
        // 0.46 s and 0.52 s enclose the half second without control.
        Run(0.46f);
        EXPECT_FALSE(movement->Enabled());
        Run(0.06f);
        EXPECT_TRUE(movement->Enabled());
    }
}

class CounterTest : public CombatFixture {
  protected:
    // Targets reported by OnCounterAttack since the last Prepare, in the order they came.
    std::vector<EnemyScript*> countered;

    // Builds a fresh fight and marks who is winding up. `winding` may not be longer than
    // `positions`, since both are read with the same index. The listener is added on every call
    // because Build replaces the CombatScript along with the runtime.
    void Prepare(const std::vector<Vector3>& positions, const std::vector<bool>& winding) {
        countered.clear();
        Build(positions, 100);
        HoldStill();
        // Back to the authored places, which their first frame of circling may have left.
        for (size_t n = 0; n < winding.size(); ++n) {
            enemies[n]->GetTransform().SetPosition(positions[n]);
            enemies[n]->isPreparingAttack = winding[n];
        }
        combat->OnCounterAttack.Add([this](EnemyScript* target) { countered.push_back(target); });
    }
};

TEST_F(CounterTest, TheClosestWindingUpCombatantIsCounteredWithTiesAndFarOnesToTheFirst) {
    struct Case {
        const char* name;
        std::vector<Vector3> positions;
        std::vector<bool> winding;
        size_t target;
    };
    // In the first case the combatant at 4 is nearest but not winding up, so the one at 5 wins
    // over the one at 9. In the last, no distance is below 100, so the choice stays on index 0
    // even though only index 1 is winding up.
    const Case cases[] = {
        {"closest", {{0, 0, 9}, {0, 0, 5}, {0, 0, 4}}, {true, true, false}, 1},
        {"tie keeps the first", {{3, 0, 0}, {-3, 0, 0}}, {true, true}, 0},
        {"all 100 or more away", {{0, 0, 150}, {0, 0, 100}}, {false, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.positions, c.winding);
        combat->CounterCheck();
        ASSERT_EQ(countered.size(), 1u);
        EXPECT_EQ(countered[0], enemies[c.target]);
        EXPECT_FALSE(enemies[c.target]->isPreparingAttack);  // its wind-up is called off
    }
}

TEST_F(CounterTest, NothingHappensWithoutAWindUpOrWhileTheHeroIsBusy) {
    Prepare({{0, 0, 5}}, {false});
    combat->CounterCheck();
    EXPECT_TRUE(countered.empty());
    // Now there is a wind-up to counter, so the attack flag alone must hold the hero back.
    enemies[0]->isPreparingAttack = true;
    combat->isAttackingEnemy = true;
    combat->CounterCheck();
    EXPECT_TRUE(countered.empty());
}

TEST_F(CounterTest, BeyondTwoUnitsTheHeroAttacksAtOnce) {
    Prepare({{0, 0, 5}}, {true});
    // No frame is stepped before the checks: at 5 units the attack starts within the call, and the
    // countering flag is already down when it returns.
    combat->CounterCheck();
    EXPECT_EQ(TakeTriggers(), Strings{"AirKick2"});
    EXPECT_FALSE(combat->isCountering);
    EXPECT_TRUE(combat->isAttackingEnemy);
}

TEST_F(CounterTest, WithinTwoUnitsTheHeroDodgesAndAttacksAFifthOfASecondLater) {
    // At 1.5 units the dodge comes first. Reading the triggers clears "Dodge", so the empty list
    // after 0.16 s means that the attack has not started yet.
    Prepare({{0, 0, 1.5f}}, {true});
    combat->CounterCheck();
    EXPECT_EQ(TakeTriggers(), Strings{"Dodge"});
    EXPECT_TRUE(combat->isCountering);
    EXPECT_FALSE(movement->Enabled());
    Run(0.16f);
    EXPECT_TRUE(TakeTriggers().empty());
    // One unit along the way the combatant faces: towards and past the hero's start.
    EXPECT_LT(HeroAt().z, -0.5f);
    // Brings the total to 0.22 s, just past the fifth of a second, when the delayed attack takes
    // over from the countering state.
    Run(0.06f);
    EXPECT_EQ(TakeTriggers(), Strings{"AirKick2"});
    EXPECT_FALSE(combat->isCountering);
    EXPECT_TRUE(combat->isAttackingEnemy);
}

}  // namespace
}  // namespace CombatTest
