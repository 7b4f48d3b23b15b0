#pragma once
// A small scene for the damage tests: the gameplay controller (with a kill total no test
// reaches, so its counter only counts), the floating-number display, a main camera, and
// templates whose copies carry a tag of their own, so a test counts what a death left behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "platform/damagenumbers/FloatingNumbers.h"
#include "src/game/enemies/DamageController.h"
#include "src/game/gameplay/GameController.h"
#include "tests/src/kit/level/LevelTestSupport.h"

namespace EnemiesTest {

constexpr float kFrame = 1.0f / 50;

// A template of one empty object tagged `tag`.
inline std::shared_ptr<Engine::ObjectTemplate> Tagged(const std::string& tag) {
    return std::make_shared<Engine::ObjectTemplate>(
        [tag](Engine::Runtime& runtime, Engine::SceneObject* parent) {
            Engine::SceneObject* made = runtime.CreateObject(tag, parent);
            made->SetTag(tag);
            return made;
        });
}

class EnemiesFixture : public LevelTest::LevelFixture {
  protected:
    EnemiesFixture() {
        Runtime().Construct([this] {
            game_ = Runtime().CreateObject("GameplayController")->AddComponent<GameController>();
            game_->TotalCountDead = 1000;
            Engine::SceneObject* display = Runtime().CreateObject("DamageNumbers");
            display->AddComponent<Engine::Canvas>();
            numbers_ = display->AddComponent<Platform::DamageNumbers::FloatingNumbers>();
            camera_ = Runtime().CreateObject("Main Camera");
            camera_->SetTag("MainCamera");
        });
        Runtime().Step(kFrame);
    }
    ~EnemiesFixture() override {
        DamageController::RemoveFromAutoTargets = nullptr;
        DamageController::RemoveFromMagneticField = nullptr;
    }

    // A damageable object at (3, 0, 4), turned 90 degrees, with every template authored; it
    // has started when this returns.
    DamageController& Damageable(float health, bool humanoid, bool gameobject, bool boss = false) {
        DamageController* damage = nullptr;
        Runtime().Construct([&] {
            Engine::SceneObject* object = Runtime().CreateObject("Damageable");
            object->transform.SetPositionAndRotation(kPlace, kTurn);
            damage = object->AddComponent<DamageController>();
            damage->Health = health;
            damage->IsHumanoid = humanoid;
            damage->IsGameobject = gameobject;
            damage->isBoss = boss;
            damage->HumanRagdoll = Tagged("Ragdoll");
            damage->ObjectRagdoll = Tagged("Wreck");
            damage->FireSmoke = Tagged("Smoke");
            damage->ExplosionParticles = Tagged("Explosion");
        });
        Runtime().Step(kFrame);
        return *damage;
    }

    size_t CountTagged(const char* tag) { return Runtime().FindAllWithTag(tag).size(); }
    int Kills() const { return game_->CurrentCountDead; }

    const Engine::Vector3 kPlace{3, 0, 4};
    const Engine::Quaternion kTurn = Engine::Quaternion::Euler(0, 90, 0);
    Engine::Ref<GameController> game_;
    Engine::Ref<Platform::DamageNumbers::FloatingNumbers> numbers_;
    Engine::Ref<Engine::SceneObject> camera_;
};

}  // namespace EnemiesTest
