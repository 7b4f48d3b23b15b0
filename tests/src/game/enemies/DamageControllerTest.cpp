// Health, numbers, smoke, the boss bar and the one death of the damage component.
#include <gtest/gtest.h>

#include <vector>

#include "engine/interface/Picture.h"
#include "platform/camerarig/FreeLookRig.h"
#include "platform/tween/Tween.h"
#include "src/game/gameplay/RigShakeCamera.h"
#include "tests/src/game/enemies/EnemiesTestSupport.h"

namespace EnemiesTest {
namespace {

using DamageTest = EnemiesFixture;

// The sources asked to drop a dead object from the targeting power's and the magnetic field's
// lists, in order. The fixture disconnects both when the test ends.
void RecordRemovalSources(std::vector<Engine::SceneObject*>& autoSources,
                          std::vector<Engine::SceneObject*>& magnetSources) {
    // Both callbacks are static and keep references to the caller's lists, so the lists must live
    // until the callbacks are disconnected or no longer called.
    DamageController::RemoveFromAutoTargets = [&autoSources](Engine::SceneObject& source,
                                                             Engine::SceneObject&) {
        autoSources.push_back(&source);
    };
    DamageController::RemoveFromMagneticField = [&magnetSources](Engine::SceneObject& source,
                                                                 Engine::SceneObject&) {
        magnetSources.push_back(&source);
    };
}

void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(DamageTest, EachHitSubtractsAndShowsItsNumberAboveTheObject) {
    struct Case {
        float health, hit, left;
        const char* shown;
    };
    // The rows show the rounding (7.25 reads 7), the short form (2500 reads 2.5K) and that health
    // is not held at zero: 60 - 2500 = -2440.
    for (const Case& c : std::vector<Case>{
             {100, 30, 70, "30"}, {100, 7.25f, 92.75f, "7"}, {60, 2500, -2440, "2.5K"}}) {
        SCOPED_TRACE(c.shown);
        DamageController& damage = Damageable(c.health, false, false);
        Engine::SceneObject* hero = Runtime().CreateObject("Hero");
        // Numbers from earlier rows stay in the display's list, so the new one is found at the old
        // count.
        const size_t before = numbers_->ShownCount();
        damage.TakeDamage(c.hit, hero, false);
        EXPECT_FLOAT_EQ(damage.Health, c.left);
        EXPECT_EQ(damage.comingFrom.Get(), hero);
        ASSERT_EQ(numbers_->ShownCount(), before + 1);
        EXPECT_EQ(numbers_->ShownText(before)->GetText(), c.shown);
        // The offset of two up and one forward is in world axes; the object's own turn does not
        // rotate it.
        ExpectNear(numbers_->ShownPosition(before), kPlace + Engine::Vector3{0, 2, 1});
    }
}

TEST_F(DamageTest, TheDisplayIsFoundWhenNoneIsAuthoredAndItsAbsenceOnlyHidesNumbers) {
    DamageController& found = Damageable(100, false, false);
    EXPECT_EQ(found.textManager.Get(), numbers_.Get());
    // With the display destroyed, the next damageable finds none when it looks.
    Runtime().DestroyNow(&numbers_->GetSceneObject());
    DamageController& without = Damageable(100, false, false);
    without.TakeDamage(40, nullptr, true);
    // The hit must still count: 100 - 40 = 60, with only the number missing.
    EXPECT_FLOAT_EQ(without.Health, 60);
}

TEST_F(DamageTest, ADamagedPropSmokesOnceBelowFiftyAndOtherObjectsNever) {
    DamageController& prop = Damageable(60, false, true);
    prop.TakeDamage(5, nullptr, false);
    EXPECT_EQ(CountTagged("Smoke"), 0u) << "55 is not below 50";
    // 55 - 15 = 40 is the first value below 50, so this hit starts the smoke.
    prop.TakeDamage(15, nullptr, false);
    ASSERT_EQ(CountTagged("Smoke"), 1u);
    EXPECT_TRUE(prop.FireSmokeCondition);
    Engine::SceneObject* smoke = prop.smokeInstainated.Get();
    ASSERT_NE(smoke, nullptr);
    ExpectNear(smoke->transform.Position(), kPlace);
    // The smoke keeps an upright rotation of its own and does not take over the prop's.
    EXPECT_EQ(smoke->transform.Rotation(), Engine::Quaternion::Identity());
    prop.TakeDamage(10, nullptr, false);
    EXPECT_EQ(CountTagged("Smoke"), 1u) << "a later hit spawns no second smoke";

    DamageController& soldier = Damageable(60, true, false);
    // 60 - 20 = 40 is below the limit too, but a soldier gives no smoke, so the count stays at the
    // prop's one.
    soldier.TakeDamage(20, nullptr, false);
    EXPECT_EQ(CountTagged("Smoke"), 1u);
}

TEST_F(DamageTest, TwoHitsInOneFrameThroughZeroKillThePropOnce) {
    DamageController& prop = Damageable(15, false, true);
    Engine::Ref<Engine::SceneObject> object = &prop.GetSceneObject();
    Engine::SceneObject* hero = Runtime().CreateObject("Hero");
    std::vector<std::pair<Engine::SceneObject*, Engine::SceneObject*>> removed;
    DamageController::RemoveFromAutoTargets = [&](Engine::SceneObject& source,
                                                  Engine::SceneObject& dead) {
        removed.emplace_back(&source, &dead);
    };
    // Health goes 15, 5, -5, -15. The second hit kills and the third falls on an object already
    // dead but not yet removed, which must not count, explode or report again.
    prop.TakeDamage(10, hero, false);
    prop.TakeDamage(10, hero, false);
    prop.TakeDamage(10, hero, false);
    EXPECT_TRUE(prop.IsDead);
    EXPECT_FLOAT_EQ(prop.Health, -15) << "damage after death still counts down";
    EXPECT_EQ(Kills(), 1);
    EXPECT_EQ(CountTagged("Wreck"), 1u);
    EXPECT_EQ(CountTagged("Explosion"), 1u);
    EXPECT_EQ(CountTagged("Ragdoll"), 0u);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].first, hero);
    // The list is compared before the frame ends, while the dead prop still exists.
    EXPECT_EQ(removed[0].second, object.Get());
    Engine::SceneObject* wreck = Runtime().FindWithTag("Wreck");
    ExpectNear(wreck->transform.Position(), kPlace);
    EXPECT_LT(Engine::Quaternion::Angle(wreck->transform.Rotation(), kTurn), 0.01f);
    // Copied now because the prop, and its field with it, is gone after the next frame. The smoke
    // came with the first hit, which left 5 health.
    Engine::Ref<Engine::SceneObject> smoke = prop.smokeInstainated;
    ASSERT_TRUE(smoke);
    Runtime().Step(kFrame);
    EXPECT_FALSE(object) << "the prop is removed at the end of the frame";
    EXPECT_FALSE(smoke) << "its smoke with it";
    EXPECT_EQ(Kills(), 1);
}

TEST_F(DamageTest, TheExplosionShakesTheMainCameraForOneSecond) {
    camera_->transform.SetPosition({0, 5, -8});
    Damageable(10, false, true).TakeDamage(10, nullptr, false);
    // Partway through the shake the camera must be off its place; at 1.1 s it must be exactly
    // back, or repeated explosions would make it drift.
    Runtime().Advance(0.3f, kFrame);
    EXPECT_GT(Engine::Vector3::Distance(camera_->transform.Position(), {0, 5, -8}), 1e-4f);
    Runtime().Advance(0.8f, kFrame);
    ExpectNear(camera_->transform.Position(), {0, 5, -8});
}

TEST_F(DamageTest, UnderTheCameraRigTheExplosionShakesThroughTheRig) {
    RigShakeCamera* shake = nullptr;
    Runtime().Construct([&] {
        Engine::SceneObject* rig = Runtime().CreateObject("FollowCamera");
        rig->AddComponent<Platform::CameraRig::FreeLookRig>();
        shake = rig->AddComponent<RigShakeCamera>();
    });
    // The rig and its shake component get a frame to start before the explosion looks for them.
    Runtime().Step(kFrame);
    camera_->transform.SetPosition({0, 5, -8});
    Damageable(10, false, true).TakeDamage(10, nullptr, false);
    EXPECT_FLOAT_EQ(shake->shakeTimer, 1);
    // KillAll gives the number of tweens it stopped, so zero shows that none was started on the
    // camera itself. Such a tween would compete with the rig for the position.
    EXPECT_EQ(Platform::Tween::KillAll(*camera_), 0) << "the camera's position is left to the rig";
}

TEST_F(DamageTest, ASoldierReactsToExecutingHitsAndDiesIntoARagdoll) {
    struct Case {
        bool humanoid, execute;
        int reactions;
    };
    // Only the first row has both conditions, a humanoid and an executing hit; each of the others
    // lacks one.
    for (const Case& c : std::vector<Case>{{true, true, 1}, {true, false, 0}, {false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.humanoid << c.execute);
        DamageController& damage = Damageable(100, c.humanoid, !c.humanoid);
        int reactions = 0;
        damage.SoldierHitReaction = [&] { ++reactions; };
        damage.TakeDamage(10, nullptr, c.execute);
        EXPECT_EQ(reactions, c.reactions);
    }

    DamageController& soldier = Damageable(20, true, false);
    Engine::Ref<Engine::SceneObject> object = &soldier.GetSceneObject();
    int died = 0;
    soldier.SoldierDied = [&] { ++died; };
    // The hit overshoots, 20 - 25 = -5, and still gives a single death with a ragdoll in place of
    // the prop's wreck and explosion.
    soldier.TakeDamage(25, nullptr, false);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(Kills(), 1);
    ASSERT_EQ(CountTagged("Ragdoll"), 1u);
    EXPECT_EQ(CountTagged("Explosion"), 0u);
    EXPECT_EQ(CountTagged("Wreck"), 0u);
    Engine::SceneObject* ragdoll = Runtime().FindWithTag("Ragdoll");
    ExpectNear(ragdoll->transform.Position(), kPlace);
    EXPECT_LT(Engine::Quaternion::Angle(ragdoll->transform.Rotation(), kTurn), 0.01f);
    Runtime().Step(kFrame);
    EXPECT_FALSE(object);
}

TEST_F(DamageTest, OnlyTheFatalSourceIsAskedToDropTheDeadFromItsLists) {
    std::vector<Engine::SceneObject*> autoSources, magnetSources;
    RecordRemovalSources(autoSources, magnetSources);
    Engine::SceneObject* hero = Runtime().CreateObject("Hero");
    Engine::SceneObject* other = Runtime().CreateObject("Other");

    DamageController& soldier = Damageable(20, true, false);
    // The hero only wounds; the second hit takes the last ten points, so the other object alone is
    // the fatal source.
    soldier.TakeDamage(10, hero, false);
    soldier.TakeDamage(10, other, false);
    EXPECT_EQ(autoSources, std::vector<Engine::SceneObject*>{other});
    EXPECT_EQ(magnetSources, std::vector<Engine::SceneObject*>{other});

    // A drained enemy is its own source; without any source, nobody is asked.
    DamageController& drained = Damageable(10, true, false);
    // The soldier is passed as its own attacker, so it is the one asked to drop itself.
    drained.TakeDamage(10, &drained.GetSceneObject(), false);
    EXPECT_EQ(autoSources.back(), &drained.GetSceneObject());
    DamageController& unattributed = Damageable(10, false, true);
    unattributed.TakeDamage(10, nullptr, false);
    // The two entries are the other object and the drained soldier; the death without a source
    // adds none.
    EXPECT_EQ(autoSources.size(), 2u);
    EXPECT_EQ(magnetSources.size(), 2u);
    // All three deaths count, with or without a source.
    EXPECT_EQ(Kills(), 3);
}

TEST_F(DamageTest, AnObjectOfNoKindOnlyReportsItsDeath) {
    std::vector<Engine::SceneObject*> autoSources, magnetSources;
    RecordRemovalSources(autoSources, magnetSources);
    Engine::SceneObject* hero = Runtime().CreateObject("Hero");
    // Neither humanoid nor prop nor boss, so none of the branches that spawn remains or remove the
    // object applies.
    DamageController& plain = Damageable(30, false, false);
    Engine::Ref<Engine::SceneObject> object = &plain.GetSceneObject();
    plain.TakeDamage(40, hero, false);
    Runtime().Step(kFrame);
    EXPECT_TRUE(plain.IsDead);
    EXPECT_EQ(Kills(), 1);
    EXPECT_TRUE(object) << "nothing removes it";
    // The two lists part here: the targeting power is not told of this death, while the magnetic
    // field is.
    EXPECT_TRUE(autoSources.empty());
    EXPECT_EQ(magnetSources, std::vector<Engine::SceneObject*>{hero});
    EXPECT_EQ(CountTagged("Wreck") + CountTagged("Ragdoll") + CountTagged("Explosion"), 0u);
}

// Adds a hidden health panel with a full bar to the fixture. The boss does not own either, so the
// tests can still read the bar after the boss has been destroyed.
class BossTest : public EnemiesFixture {
  protected:
    DamageController& Boss(float health) {
        Runtime().Construct([&] {
            panel_ = Runtime().CreateObject("HealthBarPanel");
            panel_->SetActive(false);
            bar_ =
                Runtime().CreateObject("FillerBG", panel_.Get())->AddComponent<Engine::Picture>();
            bar_->SetFillAmount(1);
        });
        // The references are handed over after Damageable has returned, so a test of what happens
        // at the start cannot use this helper.
        DamageController& boss = Damageable(health, false, false, true);
        boss.HealthBarPanel = panel_;
        boss.FillerBG = bar_;
        return boss;
    }
    Engine::Ref<Engine::SceneObject> panel_;
    Engine::Ref<Engine::Picture> bar_;
};

TEST_F(BossTest, TheBarShowsAtStartAndTweensToHealthOverFullInHalfASecond) {
    Runtime().Construct([&] {
        panel_ = Runtime().CreateObject("HealthBarPanel");
        panel_->SetActive(false);
    });
    DamageController* boss = nullptr;
    // Built by hand so that the panel and bar are known before the first frame, when the boss
    // shows them.
    Runtime().Construct([&] {
        boss = Runtime().CreateObject("Boss")->AddComponent<DamageController>();
        boss->isBoss = true;
        boss->Health = 10000;
        boss->HealthBarPanel = panel_;
        bar_ = Runtime().CreateObject("FillerBG", panel_.Get())->AddComponent<Engine::Picture>();
        bar_->SetFillAmount(1);
        boss->FillerBG = bar_;
    });
    EXPECT_FALSE(panel_->ActiveSelf());
    Runtime().Step(kFrame);
    EXPECT_TRUE(panel_->ActiveSelf());

    boss->TakeDamage(100, nullptr, false);
    // The target is (10000 - 100) / 10000 = 0.99. At 0.2 s the bar must be on its way, neither
    // still full nor already there.
    Runtime().Advance(0.2f, kFrame);
    EXPECT_GT(bar_->FillAmount(), 0.99f);
    EXPECT_LT(bar_->FillAmount(), 1.0f);
    // 0.54 s in all, just past the half second, so the bar rests on its target.
    Runtime().Advance(0.34f, kFrame);
    EXPECT_NEAR(bar_->FillAmount(), 0.99f, 1e-5f);
}

TEST_F(BossTest, TheDeadBossStaysFiveSecondsForItsDeath) {
    DamageController& boss = Boss(300);
    Engine::Ref<Engine::SceneObject> object = &boss.GetSceneObject();
    int deaths = 0;
    boss.BossDied = [&] { ++deaths; };
    // Health goes 300, 100, -100, -300: the second hit kills, and the third must not start another
    // death.
    boss.TakeDamage(200, nullptr, false);
    boss.TakeDamage(200, nullptr, false);
    boss.TakeDamage(200, nullptr, false);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Kills(), 1);
    // 4.9 and 5.1 s stand on either side of the five-second wait, unlike props and soldiers, which
    // go at the end of the frame.
    Runtime().Advance(4.9f, kFrame);
    EXPECT_TRUE(object);
    Runtime().Advance(0.2f, kFrame);
    EXPECT_FALSE(object);
    Runtime().Step(kFrame);
    // Health over full is negative by now, yet the bar ends at exactly zero.
    EXPECT_EQ(bar_->FillAmount(), 0) << "the fill stops at empty";
}

}  // namespace
}  // namespace EnemiesTest
