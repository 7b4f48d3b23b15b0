#pragma once
// A vehicle's collision rule: an object the magnet hero has picked up (tagged "pickedObject")
// that hits the vehicle takes 110 damage, and a vehicle the magnet hero has lifted stops
// counting as picked when it lands on the layer thrown things land on.
#include "engine/core/Component.h"

class VehicalCollisionController : public Engine::Component {
  public:
    // The layer a thrown object lands on (the ground and the buildings).
    static constexpr int kLandingLayer = 16;
    static constexpr float kPickedHitDamage = 110;

    // Set by the magnet hero while it holds this vehicle.
    bool IsPicked = false;

    void OnContactBegin(const Engine::Contact& contact) override;
};
