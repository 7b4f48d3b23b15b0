#pragma once
// A prop (tagged "Targets") the hero's targeting power knocks over: when it takes its hit its
// body comes loose and is thrown up and backwards, and its box collider turns solid so it
// lands on things instead of passing through them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBody.h"

class AutoTargets : public Engine::Component {
  public:
    // Knocked over already.
    bool IsDestoried = false;
    // The prop's body, found at start.
    Engine::Ref<Engine::PhysicsBody> rb;

    void Start() override;
    // Knocks the prop over; bound to authored events.
    void TakeDamage();
};
