#pragma once
// The ragdoll a dead soldier leaves: it gets a small push backwards and the "Dead" sound when
// it appears, rests for 10 s, then drops through the ground with its colliders off and is
// removed 5 s later, so that bodies never pile up in the city.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"

class RagdollsOff : public Engine::Component {
  public:
    static constexpr float kRestSeconds = 10;
    static constexpr float kSinkSeconds = 5;

    // ---- authored ----
    // The ragdoll's spine body, which takes the push.
    Engine::Ref<Engine::PhysicsBody> spine;
    // Scales the push (times the frame time of the start: a small nudge, not a throw).
    float speed = 10;

    // ---- gathered at start: the colliders of the ragdoll and its descendants ----
    std::vector<Engine::Ref<Engine::BoxCollider>> boxColliders;
    std::vector<Engine::Ref<Engine::CapsuleCollider>> capsuleColliders;
    std::vector<Engine::Ref<Engine::SphereCollider>> sphereColliders;

    void Start() override;

  private:
    void SwitchCollidersOff();
};
