// The combatants' side of a melee fight: moving, striking, taking blows, backing off, dying,
// and the director that sends them one at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/game/combat/CombatFixture.h"

namespace CombatTest {
namespace {

// Each test builds a ring of combatants around a hero at the origin, gives orders by setting flags
// or calling the combatant, the hero's combat or the director, then runs time forward and checks
// flags, positions and animator triggers. An attack goes from SetAttack through a wind-up and a
// charge to a strike that lands at the clip's impact frame, and isPreparingAttack stays set for
// that whole path. Most tests call HoldStill after Build so that only their own orders count. The
// director tests leave it out or call StartAI later, and record each wind-up in an AttackLog.
constexpr float kNear = 0.05f;

class EnemyScriptTest : public CombatFixture {
  protected:
    // The hero's animator is the witness that a strike landed: a blow shows as its Hit trigger.
    bool HeroFlinched() { return !TakeTriggers(*heroAnimator, {"Hit"}).empty(); }
};

TEST_F(EnemyScriptTest, CombatantsFaceTheHeroAndMoveAtTheirOrdersSpeeds) {
    struct Case {
        const char* name;
        Vector3 direction;
        float speed;
        // Negative means toward the hero. Zero also marks the two strafing rows, which the Strafe
        // check at the end of the loop relies on.
        float distanceChange;  // per second
    };
    const Case cases[] = {
        {"strafe right", Vector3::Right(), 2.0f / 3, 0},
        {"strafe left", Vector3::Left(), 2.0f / 3, 0},
        {"charge", Vector3::Forward(), 5, -5},
        {"back off", Vector3::Back(), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new combatant for each row, so that every run starts ten units out and the distance
        // check can subtract 10.
        Build({{0, 0, 10}});
        HoldStill();
        EnemyScript& enemy = *enemies[0];
        // The combatant stands on +z and the hero at the origin, so facing the hero means a
        // forward of -z.
        EXPECT_NEAR(enemy.GetTransform().Forward().z, -1, kNear);
        const Vector3 from = At(&enemy);
        enemy.isMoving = true;
        enemy.moveDirection = c.direction;
        Run(0.5f);
        // In half a second a strafe covers 0.33 units, the charge 2.5 and backing off 1.
        EXPECT_NEAR((At(&enemy) - from).Magnitude(), c.speed * 0.5f, kNear);
        // The charge ends at 7.5 units and backing off at 11. A strafe of 0.33 units, even in a
        // straight line, adds less than 0.01 to a distance of ten, well inside kNear.
        EXPECT_NEAR(At(&enemy).Magnitude() - 10, c.distanceChange * 0.5f, kNear);
        EXPECT_EQ(AnimatorOf(&enemy).GetBool("Strafe"), c.distanceChange == 0);
    }
}

TEST_F(EnemyScriptTest, ASentCombatantWindsUpChargesAndStrikesAtItsImpactFrame) {
    Build({{0, 0, 4}});
    HoldStill();
    EnemyScript& enemy = *enemies[0];
    enemy.SetAttack();
    // Both flags change inside SetAttack itself, before a frame has run.
    EXPECT_TRUE(enemy.isPreparingAttack);
    EXPECT_FALSE(enemy.isWaiting);
    Run(0.16f);
    EXPECT_FALSE(enemy.isMoving);  // the wind-up
    // The two checks place the end of the wind-up between 0.16 and 0.26 s after the order.
    Run(0.1f);
    EXPECT_TRUE(enemy.isMoving);
    // It runs the two units to the hero at 5 units a second, then strikes: the clip's impact
    // frame comes 0.25 s after.
    Run(0.4f);
    EXPECT_FALSE(enemy.isMoving);
    EXPECT_LT(At(&enemy).z, 2);
    // Arriving ends the movement but not the attack: the flag stays up until the impact frame
    // clears it.
    EXPECT_TRUE(enemy.isPreparingAttack);
    Run(0.4f);
    EXPECT_FALSE(enemy.isPreparingAttack);
    EXPECT_TRUE(HeroFlinched());
}

TEST_F(EnemyScriptTest, AStrikeIsCalledOffOrHarmlessWhileTheHeroAttacksOrCounters) {
    for (bool countering : {false, true}) {
        SCOPED_TRACE(countering);
        // Arriving within two units while the hero is busy drops the strike.
        Build({{0, 0, 2.5f}});
        HoldStill();
        EnemyScript& enemy = *enemies[0];
        (countering ? combat->isCountering : combat->isAttackingEnemy) = true;
        // The busy flag is already set when the order comes. The wind-up and charge still run, and
        // the strike is dropped on arrival: half a unit at 5 units a second takes 0.1 s, so half a
        // second covers both.
        enemy.SetAttack();
        Run(0.5f);
        EXPECT_FALSE(enemy.isPreparingAttack);
        EXPECT_FALSE(enemy.isMoving);
        // Long enough for an impact frame 0.25 s after arrival, had the strike started.
        Run(0.5f);
        EXPECT_FALSE(HeroFlinched());

        // An impact frame while the hero is busy does no damage.
        enemy.isPreparingAttack = true;
        // Called directly, as the clip would call it, because the dropped strike above plays no
        // clip. The flag must come down even though the blow does nothing.
        enemy.HitEvent();
        EXPECT_FALSE(enemy.isPreparingAttack);
        EXPECT_FALSE(HeroFlinched());
        EXPECT_TRUE(movement->Enabled());
    }
}

TEST_F(EnemyScriptTest, ABlowStunsAndKnocksBackAndTheThirdKillsAndIsCountedOnce) {
    Build({{0, 0, 3}, {3, 0, 0}});
    HoldStill();
    EnemyScript& enemy = *enemies[0];
    Engine::Animator& animator = AnimatorOf(&enemy);
    std::vector<EnemyScript*> damaged;
    enemy.OnDamage.Add([&](EnemyScript* e) { damaged.push_back(e); });
    // The hero's impact frame carries no victim of its own; the blow goes to the combatant locked
    // here.
    combat->lockedTarget = &enemy;

    combat->HitEvent();
    EXPECT_EQ(enemy.health, 2);
    EXPECT_TRUE(enemy.isStunned);
    EXPECT_TRUE(animator.GetTrigger("Hit"));
    EXPECT_EQ(damaged, std::vector<EnemyScript*>{&enemy});
    Run(0.08f);
    EXPECT_NEAR(At(&enemy).z, 3, kNear);  // the knock-back waits a tenth of a second
    // 0.48 s after the blow the half-unit push is complete, but the stun still holds. It ends
    // between this moment and 0.54 s.
    Run(0.4f);
    EXPECT_NEAR(At(&enemy).z, 3.5f, kNear);
    EXPECT_TRUE(enemy.isStunned);
    Run(0.06f);
    EXPECT_FALSE(enemy.isStunned);

    combat->HitEvent();
    EXPECT_EQ(enemy.health, 1);
    // Two blows leave one point of health, and the kill counter moves only on death.
    EXPECT_EQ(game->CurrentCountDead, 0);
    combat->HitEvent();
    EXPECT_EQ(enemy.health, 0);
    EXPECT_FALSE(enemy.Enabled());
    EXPECT_FALSE(enemy.characterController->Enabled());
    EXPECT_TRUE(animator.GetTrigger("Death"));
    // Entries in allEnemies follow the order given to Build, so index 0 is the fallen one and
    // index 1 its untouched neighbour.
    EXPECT_FALSE(manager->allEnemies[0].enemyAvailability);
    EXPECT_TRUE(manager->allEnemies[1].enemyAvailability);
    EXPECT_EQ(manager->AliveEnemyCount(), 1);
    EXPECT_EQ(game->CurrentCountDead, 1);

    // A further impact frame of the same clip on the fallen combatant counts nothing more.
    combat->HitEvent();
    EXPECT_EQ(enemy.health, 0);
    EXPECT_EQ(game->CurrentCountDead, 1);
}

TEST_F(EnemyScriptTest, ABlowOrCounterForAnotherCombatantIsIgnored) {
    Build({{0, 0, 3}, {3, 0, 0}});
    HoldStill();
    // The bystander is put in a wind-up so that wrongly reacting to the counter or the dash would
    // show as a dropped attack, and wrongly reacting to the blow as lost health.
    enemies[1]->isPreparingAttack = true;
    combat->OnHit.Invoke(enemies[0]);
    combat->OnCounterAttack.Invoke(enemies[0]);
    combat->OnTrajectory.Invoke(enemies[0]);
    EXPECT_EQ(enemies[1]->health, 3);
    EXPECT_TRUE(enemies[1]->isPreparingAttack);
    EXPECT_FALSE(enemies[1]->isLockedTarget);
    // The combatant named by the events does react, so the checks above do not pass merely because
    // nobody listens.
    EXPECT_TRUE(enemies[0]->isLockedTarget);
}

TEST_F(EnemyScriptTest, ADashAtAWindingUpCombatantDropsItsWindUp) {
    Build({{0, 0, 6}});
    HoldStill();
    EnemyScript& enemy = *enemies[0];
    enemy.SetAttack();
    // The charge began by about 0.26 s, and the four units down to striking distance take 0.8 s,
    // so the dash catches the combatant on its way in.
    Run(0.5f);
    Press();
    EXPECT_FALSE(enemy.isPreparingAttack);
    EXPECT_FALSE(enemy.isMoving);
    EXPECT_TRUE(enemy.isLockedTarget);
    Run(0.5f);
    EXPECT_FALSE(enemy.isMoving);  // the wind-up routine is gone too
}

TEST_F(EnemyScriptTest, ARetreatPausesTwoSecondsThenBacksOffPastFourUnitsAndCirclesAgain) {
    Build({{0, 0, 2.5f}});
    HoldStill();
    EnemyScript& enemy = *enemies[0];
    int retreats = 0;
    enemy.OnRetreat.Add([&](EnemyScript*) { ++retreats; });
    enemy.SetRetreat();
    Run(1.0f);
    combat->lockedTarget = &enemy;
    // The blow falls one second into the two-second pause. It also pushes the combatant from 2.5
    // to 3 units, which the distances below depend on.
    combat->HitEvent();  // a blow during the pause does not cancel the retreat
    Run(1.04f);
    EXPECT_EQ(retreats, 1);
    EXPECT_TRUE(enemy.isRetreating);
    EXPECT_TRUE(enemy.isMoving);
    // At 2.44 s it has backed off for about 0.44 s at 2 units a second: 3 + 0.88 = 3.88, still
    // short of four.
    Run(0.4f);
    EXPECT_TRUE(enemy.isRetreating);
    // 0.5 units knocked back, then two units a second: past four within the next second.
    Run(0.7f);
    EXPECT_FALSE(enemy.isRetreating);
    EXPECT_TRUE(enemy.isWaiting);
    EXPECT_GT(At(&enemy).Magnitude(), 4);
}

TEST_F(EnemyScriptTest, BackingOffWithinTwoUnitsStrikesAgainAndStandsUntilTheHeroIsFar) {
    Build({{0, 0, 1.5f}});
    HoldStill();
    EnemyScript& enemy = *enemies[0];
    enemy.SetRetreat();
    // Just past the two-second pause. At 1.5 units the combatant is inside striking distance, so
    // it strikes where it stands instead of moving away.
    Run(2.04f);
    EXPECT_TRUE(enemy.isRetreating);
    EXPECT_FALSE(enemy.isMoving);
    Run(0.4f);
    EXPECT_TRUE(HeroFlinched());
    // With the strike over and the hero still close, the retreat stays open; time alone does not
    // end it.
    Run(1.0f);
    EXPECT_TRUE(enemy.isRetreating);
    // This puts at least eleven units between them, well over the four that end a retreat.
    hero->transform.SetPosition({0, 0, -10});
    Step(2);
    EXPECT_FALSE(enemy.isRetreating);
    EXPECT_TRUE(enemy.isWaiting);
}

TEST_F(EnemyScriptTest, ABlowWhileBackingOffEndsTheRetreatSoTheDirectorCanSendItAgain) {
    Build({{0, 0, 2.5f}});
    HoldStill();
    EnemyScript& enemy = *enemies[0];
    enemy.SetRetreat();
    // A blow during the pause leaves a retreat alone, so the test first runs past the two seconds
    // to catch the combatant actually backing off.
    Run(2.1f);
    ASSERT_TRUE(enemy.isRetreating);
    combat->lockedTarget = &enemy;
    combat->HitEvent();
    EXPECT_FALSE(enemy.isRetreating);
    EXPECT_FALSE(enemy.isMoving);
}

// Every frame: how many combatants wind up at once, and who starts winding up.
struct AttackLog {
    size_t mostAtOnce = 0;
    std::vector<EnemyScript*> order;
    // The flags seen at the previous look, by index, so that a start can be told from a wind-up
    // still going on.
    std::vector<bool> was;

    void Look(const std::vector<EnemyScript*>& enemies) {
        // New slots begin as false, so a combatant already winding up at the first look counts as
        // a start.
        was.resize(enemies.size());
        size_t now = 0;
        for (size_t n = 0; n < enemies.size(); ++n) {
            const bool winding = enemies[n]->isPreparingAttack;
            now += winding ? 1 : 0;
            // Only the change from false to true is logged: looks of no, yes, yes, no, yes give
            // two entries, however many frames each wind-up lasts.
            if (winding && !was[n]) order.push_back(enemies[n]);
            was[n] = winding;
        }
        mostAtOnce = std::max(mostAtOnce, now);
    }
};

TEST_F(EnemyScriptTest, TheDirectorSendsOneCombatantAtATimeNeverTheSameTwiceInARow) {
    Build({{0, 0, 6}, {6, 0, 0}, {-6, 0, 0}});
    AttackLog log;
    // The hero jumps every 200 frames: to (10, 0, 10) at frames 0, 400, 800 and back to the origin
    // at 200, 600, 1000.
    for (int frame = 0; frame < 40 * 50; ++frame) {
        // A combatant backs off only once the hero is more than four units away, and it
        // struck from closer than two: the hero moves about, as a player would.
        if (frame % 200 == 0)
            hero->transform.SetPosition(frame % 400 == 0 ? Vector3{10, 0, 10} : Vector3{});
        Step();
        log.Look(enemies);
    }
    EXPECT_EQ(log.mostAtOnce, 1u);
    // Without enough entries the comparison below would pass having compared little or nothing.
    ASSERT_GE(log.order.size(), 4u);
    for (size_t n = 1; n < log.order.size(); ++n)
        EXPECT_NE(log.order[n], log.order[n - 1]) << n;
}

TEST_F(EnemyScriptTest, TheDirectorSendsALoneCombatantEveryTime) {
    Build({{0, 0, 6}});
    AttackLog log;
    for (int frame = 0; frame < 30 * 50; ++frame) {
        Step();
        log.Look(enemies);
    }
    // Leaving out the last one sent would leave nobody to draw in a fight of one, so here the same
    // combatant has to come up again.
    EXPECT_GE(log.order.size(), 2u);
}

TEST_F(EnemyScriptTest, ACombatantKilledWhileTheDirectorWaitsForItsStunReleasesTheDirector) {
    // The second argument is the starting health: with 2, the first blow stuns and the second
    // kills.
    Build({{0, 0, 6}, {6, 0, 0}}, 2);
    HoldStill();
    EnemyScript& doomed = *enemies[0];
    // Only the doomed one can be drawn; it is stunned when the director looks at it.
    manager->SetEnemyAvailiability(enemies[1], false);
    combat->lockedTarget = &doomed;
    combat->HitEvent();
    manager->StartAI();
    // The stun lasts about half a second, so the second blow at 0.3 s finds the director started
    // and the combatant still stunned.
    Run(0.3f);
    combat->HitEvent();  // dies still stunned
    ASSERT_FALSE(doomed.Enabled());
    // The survivor becomes available only after the death, so the director cannot have picked it
    // earlier.
    manager->SetEnemyAvailiability(enemies[1], true);
    enemies[1]->isWaiting = true;
    AttackLog log;
    for (int frame = 0; frame < 5 * 50; ++frame) {
        Step();
        log.Look(enemies);
    }
    // A director still waiting for the dead combatant's stun to end would send nobody and leave
    // the log empty.
    ASSERT_FALSE(log.order.empty());
    for (EnemyScript* sent : log.order)
        EXPECT_EQ(sent, enemies[1]);
}

TEST_F(EnemyScriptTest, WhenTheLastCombatantFallsTheCounterReachesItsTotalAndNobodyAttacks) {
    // One point of health each, so a single blow fells a combatant, and the director is not held
    // while they fall.
    Build({{0, 0, 6}, {6, 0, 0}}, 1);
    game->TotalCountDead = 2;
    for (EnemyScript* enemy : enemies) {
        combat->lockedTarget = enemy;
        combat->HitEvent();
    }
    EXPECT_EQ(game->CurrentCountDead, 2);
    EXPECT_EQ(manager->AliveEnemyCount(), 0);
    // With nobody left the draw gives null, which callers have to expect.
    EXPECT_EQ(manager->RandomEnemy(), nullptr);
    AttackLog log;
    for (int frame = 0; frame < 5 * 50; ++frame) {
        Step();
        log.Look(enemies);
    }
    EXPECT_TRUE(log.order.empty());
    EXPECT_EQ(game->CurrentCountDead, 2);
}

TEST_F(EnemyScriptTest, RandomPicksLeaveOutUnavailableAndExcludedCombatants) {
    Build({{0, 0, 6}, {6, 0, 0}, {-6, 0, 0}});
    HoldStill();
    manager->SetEnemyAvailiability(enemies[0], false);
    EXPECT_EQ(manager->AvailableEnemyCount(), 2);
    // Picks are random, so one draw proves little. If the unavailable combatant were still in an
    // even draw of three, fifty draws would miss it with a chance of (2/3)^50, about two in a
    // billion.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_NE(manager->RandomEnemy(), enemies[0]);
        // One unavailable and one excluded leave a single candidate, so this pick is exact
        // although it is random.
        EXPECT_EQ(manager->RandomEnemyExcludingOne(enemies[1]), enemies[2]);
    }
    manager->SetEnemyAvailiability(enemies[2], false);
    EXPECT_EQ(manager->RandomEnemyExcludingOne(enemies[1]), nullptr);
    // Availability reaches beyond the draw: making the hero's current target unavailable must also
    // clear it from the detection.
    detection->SetCurrentTarget(enemies[1]);
    manager->SetEnemyAvailiability(enemies[1], false);
    EXPECT_EQ(detection->CurrentTarget(), nullptr);
    EXPECT_EQ(manager->RandomEnemy(), nullptr);
}

}  // namespace
}  // namespace CombatTest
