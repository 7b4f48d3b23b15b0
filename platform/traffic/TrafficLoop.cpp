#include "platform/traffic/TrafficLoop.h"

#include <algorithm>

#include "engine/core/Runtime.h"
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
    if (std::find(vehicles_.begin(), vehicles_.end(), &vehicle) == vehicles_.end())
        vehicles_.emplace_back(&vehicle);
}

void TrafficLoop::Remove(TrafficVehicle& vehicle) {
    std::erase_if(vehicles_, [&](const auto& ref) { return !ref || ref == &vehicle; });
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
        vehicle.Advance(std::max(room, 0.0f), dt);
    }
}

}  // namespace Platform::Traffic
