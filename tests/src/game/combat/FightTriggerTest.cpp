// The fight trigger zone: the hero walking in wakes the fight's combatants a second later and
// gives the hero its melee combat a second after that, once.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "src/game/combat/combatFightEnable.h"
#include "tests/src/game/combat/CombatFixture.h"

namespace CombatTest {
namespace {

// Author builds a fight that is still asleep, with a zone holding the list of combatants, and the
// tests then call the zone's OnTriggerBegin with a collider in place of real movement. A hero's
// entry starts two waits of a second each: the first ends with the combatants, the director and
// the detection awake, the second with the hero's combat and the fight buttons on and the zone
// switched off. The onetimecall flag outlasts that, so a fight opens once.
class FightTriggerTest : public CombatFixture {
  protected:
    combatFightEnable* zone = nullptr;
    Engine::Collider* heroCollider = nullptr;
    Engine::PhysicsBody* heroBody = nullptr;
    SceneObject* fightButtons = nullptr;

    void Author() {
        Build({{0, 0, 6}, {6, 0, 0}}, 3, true, false);
        Rt().Construct([&] {
            heroCollider = hero->AddComponent<Engine::CapsuleCollider>();
            heroBody = hero->AddComponent<Engine::PhysicsBody>();
            heroBody->SetKinematic(true);
            fightButtons = Rt().CreateObject("FightSequence");
            // Starts hidden, so that finding it active later can only come from the fight opening.
            fightButtons->SetActive(false);
            game->FightSequence = fightButtons;
            zone = Rt().CreateObject("FightZone")->AddComponent<combatFightEnable>();
            for (EnemyScript* enemy : enemies)
                zone->enemies.emplace_back(&enemy->GetSceneObject());
        });
        // The zone and its references are complete before this first frame runs.
        Step();
    }

    // True only when every part is awake: each script and its second animator layer at full
    // weight, the director and the detection. A false result therefore says that something still
    // sleeps, not that everything does.
    bool EnemiesAwake() const {
        for (EnemyScript* enemy : enemies) {
            if (!enemy->Enabled()) return false;
            if (AnimatorOf(enemy).GetLayerWeight(1) != 1) return false;
        }
        return manager->Enabled() && detection->GetSceneObject().ActiveSelf();
    }
};

TEST_F(FightTriggerTest, TheHeroWakesTheFightAfterASecondAndGetsCombatASecondLater) {
    Author();
    Engine::LogCapture log;
    zone->OnTriggerBegin(*heroCollider);
    // The checks sit just before and just after each wait: 0.96 and 1.04 s for the first, 2.00 and
    // 2.08 s for the second.
    Run(0.96f);
    EXPECT_FALSE(EnemiesAwake());
    EXPECT_EQ(heroBody->Constraints(), Engine::BodyConstraints::None);
    Run(0.08f);
    EXPECT_TRUE(EnemiesAwake());
    EXPECT_EQ(heroBody->Constraints(), Engine::BodyConstraints::FreezeRotation);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "CombatFightSequenceEnables"));
    EXPECT_FALSE(combat->Enabled());
    EXPECT_EQ(zone->Players.Get(), hero);
    Run(0.96f);
    // The second wait begins when the first has ended, so at 2.00 s in all it is not over yet.
    EXPECT_FALSE(combat->Enabled());
    Run(0.08f);
    EXPECT_TRUE(combat->Enabled());
    EXPECT_TRUE(fightButtons->ActiveSelf());
    EXPECT_FALSE(zone->GetSceneObject().ActiveSelf());
}

TEST_F(FightTriggerTest, OnlyTheFirstEntryOfAnObjectTaggedPlayerOpensTheFight) {
    Author();
    SceneObject* passer = Rt().CreateObject("Passer");
    Engine::Collider* passerCollider = passer->AddComponent<Engine::CapsuleCollider>();
    zone->OnTriggerBegin(*passerCollider);
    // Longer than both waits together, so an opening set off by the untagged object would have
    // shown.
    Run(2.5f);
    EXPECT_FALSE(EnemiesAwake());
    // A refused entry must not use up the one opening, or the hero could no longer start the
    // fight.
    EXPECT_FALSE(zone->onetimecall);

    zone->OnTriggerBegin(*heroCollider);
    Run(1.5f);
    zone->OnTriggerBegin(*heroCollider);  // a second entry while the fight opens
    Run(1.0f);
    // Combat has to have come on once, or the final check that it stays off would mean nothing.
    ASSERT_TRUE(combat->Enabled());
    // The fight ends and the zone is back on: walking in again opens nothing.
    combat->SetEnabled(false);
    zone->GetSceneObject().SetActive(true);
    zone->OnTriggerBegin(*heroCollider);
    Run(2.5f);
    EXPECT_FALSE(combat->Enabled());
    EXPECT_TRUE(zone->GetSceneObject().ActiveSelf());
}

TEST_F(FightTriggerTest, AwokenCombatantsFindTheHeroAndItsDirectorSendsThem) {
    Author();
    zone->OnTriggerBegin(*heroCollider);
    // Well past the two seconds of opening, so the combatants have had time to start and find the
    // hero.
    Run(6.0f);
    EXPECT_EQ(enemies[0]->playerCombat.Get(), combat);
    EXPECT_EQ(manager->allEnemies.size(), 2u);
    EXPECT_EQ(manager->AliveEnemyCount(), 2);
    bool sent = false;
    // Looks at every frame and stops at the first wind-up, because the flag comes down again after
    // a strike and a single look later could miss it.
    for (int frame = 0; frame < 4 * 50 && !sent; ++frame) {
        Step();
        sent = enemies[0]->isPreparingAttack || enemies[1]->isPreparingAttack;
    }
    EXPECT_TRUE(sent);
}

}  // namespace
}  // namespace CombatTest
