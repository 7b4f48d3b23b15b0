/*
 * Keeps one vehicle's place and speed along its loop. Enabling it or giving it a loop adds it to
 * that loop, and disabling it removes it. Both clear its speed and mark it off the road, so it
 * must rejoin at the nearest point before it advances again.
 */
#include "platform/traffic/TrafficVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "platform/traffic/TrafficLoop.h"

namespace Platform::Traffic {

float TrafficVehicle::CruiseSpeed() const {
    if (speed > 0) return speed;
    return loop ? loop->speed : 0;
}

// A missing or disabled physics body doesn't stop the loop driving; only an enabled body that is
// not kinematic does.
bool TrafficVehicle::IsDriven() const {
    if (!IsActiveAndEnabled() || !loop) return false;
    const Engine::PhysicsBody* body = GetComponent<Engine::PhysicsBody>();
    return !body || !body->IsActiveAndEnabled() || body->IsKinematic();
}

void TrafficVehicle::SetLoop(TrafficLoop* newLoop) {
    // Must come before the assignment, while the reference still names the loop that lists this
    // vehicle.
    if (loop && IsActiveAndEnabled()) loop->Remove(*this);
    loop = newLoop;
    LeaveRoad();
    if (loop && IsActiveAndEnabled()) loop->Add(*this);
}

void TrafficVehicle::OnEnable() {
    LeaveRoad();
    if (loop) loop->Add(*this);
}

void TrafficVehicle::OnDisable() {
    LeaveRoad();
    if (loop) loop->Remove(*this);
}

void TrafficVehicle::LeaveRoad() {
    offRoad_ = true;
    currentSpeed_ = 0;
}

void TrafficVehicle::Rejoin() {
    if (!offRoad_) return;
    offRoad_ = false;
    distance_ = loop->Road().NearestDistance(GetTransform().Position());
    // Placed in the scene it is already on its way; back from a stop it pulls away.
    if (!started_) currentSpeed_ = CruiseSpeed();
    started_ = true;
}

void TrafficVehicle::Advance(float room, float clear, float deltaTime) {
    const float cruise = CruiseSpeed();
    currentSpeed_ = std::min(currentSpeed_ + acceleration * deltaTime, cruise);
    if (clear < INFINITY) {
        // No faster than lets it stop in the road left before the character.
        clear = std::max(clear, 0.0f);
        // From v² = 2 × braking × distance: with braking 8 and 4 metres clear, the cap is 8 metres
        // per second.
        currentSpeed_ = std::min(currentSpeed_, std::sqrt(2 * std::max(braking, 0.1f) * clear));
        room = std::min(room, clear);
    }
    float travel = currentSpeed_ * deltaTime;
    if (travel > room) {
        travel = room;
        // Keeps the speed equal to the distance really covered, so the vehicle later accelerates
        // from there.
        currentSpeed_ = room / deltaTime;
    }
    const RoadLoop& road = loop->Road();
    distance_ = road.Wrap(distance_ + travel);
    GetTransform().SetPositionAndRotation(
        road.PointAt(distance_), Engine::Quaternion::LookRotation(road.DirectionAt(distance_)));
}

}  // namespace Platform::Traffic
