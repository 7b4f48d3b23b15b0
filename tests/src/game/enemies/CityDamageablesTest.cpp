// The gameplay scene's damageable cars and props and its wandering civilians, as shipped.
#include <gtest/gtest.h>

#include "engine/navigation/NavigationAgent.h"
#include "src/game/enemies/CharacterMovement.h"
#include "src/kit/session/GameManager.h"
#include "src/kit/session/SaveData.h"
#include "tests/src/game/enemies/EnemiesTestSupport.h"

namespace EnemiesTest {
namespace {

// Opens the real gameplay scene instead of building objects by hand, so what is checked is the
// wiring: cars that find the number display and reach the kill counter, and civilians that stand
// on the baked mesh. Each test calls Open first, which initializes the game manager, loads the
// scene and lets it run for a moment.
class CityDamageablesTest : public LevelTest::LevelFixture {
  protected:
    void Open() {
        ZelvoInteractive::Ostrel::Controllers::GameManager::Instance().InitializeGame();
        ASSERT_TRUE(Runtime().Scenes().Load("GamePlayScene"));
        Runtime().Step(kFrame);
        Runtime().Advance(0.2f, kFrame);
    }
};

TEST_F(CityDamageablesTest, ACarDestroyedInTheCityCountsAKillAndLeavesAWreck) {
    Open();
    Engine::SceneObject* car = Runtime().Find("ParkedCar1");
    ASSERT_NE(car, nullptr);
    auto* damage = car->GetComponent<DamageController>();
    ASSERT_NE(damage, nullptr);
    ASSERT_TRUE(damage->textManager) << "the scene's display is found";
    // The count is compared with its value before the kill, so the test does not depend on where
    // the scene starts it.
    const int before = GameController::Instance()->CurrentCountDead;
    // A plain pointer could not tell that the car is gone; this reference turns empty once it is
    // destroyed.
    Engine::Ref<Engine::SceneObject> kept = car;
    // A hit of exactly the remaining health brings it to zero, and zero is already death.
    damage->TakeDamage(damage->Health, nullptr, false);
    Runtime().Step(kFrame);
    EXPECT_FALSE(kept);
    EXPECT_EQ(GameController::Instance()->CurrentCountDead, before + 1);
    EXPECT_NE(Runtime().Find("Wreck"), nullptr);
}

TEST_F(CityDamageablesTest, TheCiviliansWalkThePlaza) {
    Open();
    auto civilians = Runtime().FindObjectsOfType<CharacterMovement>();
    ASSERT_FALSE(civilians.empty());
    for (CharacterMovement* civilian : civilians) {
        ASSERT_TRUE(civilian->agent);
        // An agent placed off the mesh could not walk, so this checks the civilian's position
        // against the baked ground.
        EXPECT_TRUE(civilian->agent->IsOnNavigationMesh()) << civilian->Name();
        EXPECT_TRUE(civilian->agent->HasDestination()) << civilian->Name();
    }
}

TEST_F(CityDamageablesTest, AHitCivilianFlinchesThenRunsForThreeSeconds) {
    Open();
    CharacterMovement* civilian = Runtime().FindObjectOfType<CharacterMovement>();
    ASSERT_NE(civilian, nullptr);
    civilian->OnHit();
    Runtime().Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(civilian->agent->Speed(), 0) << "still flinching";
    // Nothing here calls StartRunning: in the scene it follows from the hit by itself, between 0.5
    // and 1.0 s after it.
    Runtime().Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(civilian->agent->Speed(), civilian->RunSpeed);
    // The flight began at 1.0 s at the latest, so at 4.1 s its three seconds are over.
    Runtime().Advance(3.1f, kFrame);
    EXPECT_FLOAT_EQ(civilian->agent->Speed(), civilian->speed);
}

}  // namespace
}  // namespace EnemiesTest
