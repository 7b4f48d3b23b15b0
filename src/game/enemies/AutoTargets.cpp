#include "src/game/enemies/AutoTargets.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace {

// Up and backwards in the prop's own axes, metres per second.
const Engine::Vector3 kKnockOver{0, 10, -10};

}  // namespace

void AutoTargets::Start() {
    rb = GetComponent<Engine::PhysicsBody>();
}

void AutoTargets::TakeDamage() {
    if (rb) {
        rb->SetKinematic(false);
        rb->AddRelativeForce(kKnockOver, Engine::ForceMode::VelocityChange);
    }
    if (auto* box = GetComponent<Engine::BoxCollider>()) box->SetTrigger(false);
    IsDestoried = true;
}
