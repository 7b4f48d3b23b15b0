#include "platform/traffic/TrafficLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RefList.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/traffic/TrafficVehicle.h"

namespace Platform::Traffic {

void TrafficLoop::SetPoints(std::vector<Engine::Vector3> points) {
    road_ = RoadLoop(std::move(points));
}

std::vector<TrafficVehicle*> TrafficLoop::Vehicles() const {
    std::vector<TrafficVehicle*> live;
    for (const auto& vehicle : vehicles_) {
        if (vehicle) live.push_back(vehicle.Get());
    }
    return live;
}

void TrafficLoop::Add(TrafficVehicle& vehicle) {
    Engine::AddOnce(vehicles_, vehicle);
}

void TrafficLoop::Remove(TrafficVehicle& vehicle) {
    Engine::RemoveAndPrune(vehicles_, vehicle);
}

void TrafficLoop::Update() {
    const float dt = GetRuntime().GetTime().deltaTime;
    if (road_.Length() <= 0 || dt <= 0) return;
    order_.clear();
    for (const auto& ref : vehicles_) {
        TrafficVehicle* vehicle = ref.Get();
        if (!vehicle) continue;
        if (!vehicle->IsDriven()) {
            vehicle->LeaveRoad();
            continue;
        }
        vehicle->Rejoin();
        order_.push_back(vehicle);
    }
    FindCharactersInLane();
    std::sort(order_.begin(), order_.end(), [](const TrafficVehicle* a, const TrafficVehicle* b) {
        return a->DistanceAlong() < b->DistanceAlong();
    });
    // Gaps are measured where everyone stood at the start of the frame, the one in front
    // included, so no vehicle ever closes in on a place the one ahead has not yet left.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TrafficVehicle& vehicle = *order_[i];
        float room = INFINITY;
        if (count > 1) {
            const TrafficVehicle& ahead = *order_[(i + 1) % count];
            room = road_.Ahead(vehicle.DistanceAlong(), ahead.DistanceAlong()) - safeDistance;
        }
        vehicle.Advance(std::max(room, 0.0f), ClearOfCharacters(vehicle.DistanceAlong()), dt);
    }
}

void TrafficLoop::FindCharactersInLane() {
    characters_.clear();
    // Feet this far above the road still stand in the way: a hero in mid-jump comes down.
    constexpr float kStandingHeight = 1;
    GetRuntime().Service<Engine::PhysicsWorld>().ForEachCharacterMover(
        [&](const Engine::CharacterMover& mover) {
            // The capsule where the physics world has it: upright, scaled with its object.
            const Engine::ColliderGeometry capsule = mover.WorldGeometry();
            const Engine::Vector3& centre = capsule.center;
            const float feet = centre.y - capsule.dimensions.height * 0.5f;
            const float along = road_.NearestDistance(centre);
            const Engine::Vector3 road = road_.PointAt(along);
            const float across = std::hypot(centre.x - road.x, centre.z - road.z);
            if (across <= laneHalfWidth && feet <= road.y + kStandingHeight &&
                centre.y >= road.y - kStandingHeight)
                characters_.push_back(along);
        });
}

float TrafficLoop::ClearOfCharacters(float along) const {
    float clear = INFINITY;
    for (float character : characters_)
        clear = std::min(clear, road_.Ahead(along, character) - characterGap);
    return clear;
}

}  // namespace Platform::Traffic
