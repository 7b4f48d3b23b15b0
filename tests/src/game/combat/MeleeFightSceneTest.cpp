// The melee fight authored in the open city: walking into its zone opens it, the attack key
// fights it through the heroes' attack clips, and the kills reach the gameplay controller.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "platform/touch/TouchControls.h"
#include "src/game/combat/CombatScript.h"
#include "src/game/combat/EnemyManager.h"
#include "src/game/combat/EnemyScript.h"
#include "tests/src/game/gameplay/GameControllerTestSupport.h"

namespace GameControllerTest {
namespace {

class MeleeFightSceneTest : public LevelTest::LevelFixture {
  protected:
    GameController& Open(int32_t selection) {
        Manager().InitializeGame();
        SaveData::Instance()->SuperheroSelectionNumber = selection;
        EXPECT_TRUE(Runtime().Scenes().Load("GamePlayScene"));
        Runtime().Step(1.0f / 60);
        Runtime().Advance(0.2f);
        return *GameController::Instance();
    }

    std::vector<EnemyScript*> Combatants() {
        return Runtime().Find("Combatants")->GetComponentsInChildren<EnemyScript>(true);
    }

    void PressAttack() {
        Runtime().Service<Engine::Input>().InjectKeyDown(Engine::Key::V);
        Runtime().Step(1.0f / 60);
        Runtime().Service<Engine::Input>().InjectKeyUp(Engine::Key::V);
    }
};

TEST_F(MeleeFightSceneTest, WalkingIntoTheZoneOpensTheFightAndTheAttackKeyWinsIt) {
    for (int32_t selection : {0, 1}) {
        SCOPED_TRACE(selection);
        Fresh();
        GameController& g = Open(selection);
        Engine::SceneObject* hero = selection == 0 ? g.aerion.Get() : g.katanor.Get();
        auto* combat = hero->GetComponent<CombatScript>();
        ASSERT_NE(combat, nullptr);
        EXPECT_FALSE(combat->Enabled());
        const std::vector<EnemyScript*> combatants = Combatants();
        ASSERT_EQ(combatants.size(), 3u);
        for (EnemyScript* enemy : combatants)
            EXPECT_FALSE(enemy->Enabled());

        hero->transform.SetPosition(Runtime().Find("FightZone")->transform.Position());
        Runtime().Advance(1.2f);
        for (EnemyScript* enemy : combatants)
            EXPECT_TRUE(enemy->Enabled());
        EXPECT_FALSE(combat->Enabled());
        Runtime().Advance(1.0f);
        EXPECT_TRUE(combat->Enabled());
        EXPECT_TRUE(
            Runtime().Service<Platform::Touch::TouchControls>().IsActive("AerionFightSequence"));

        // The first press comes before the half-second gate has passed since combat came on;
        // each accepted one dashes at a combatant and its clip's impact frame lands a blow.
        g.TotalCountDead = 3;
        for (int press = 0; press < 40 && g.CurrentCountDead < 3; ++press) {
            PressAttack();
            Runtime().Advance(0.6f);
        }
        EXPECT_EQ(g.CurrentCountDead, 3);
        for (EnemyScript* enemy : combatants)
            EXPECT_EQ(enemy->health, 0);
        EXPECT_FALSE(combat->Enabled());  // the controller ended the fight
    }
}

}  // namespace
}  // namespace GameControllerTest
