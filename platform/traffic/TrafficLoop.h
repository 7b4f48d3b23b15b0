#pragma once
// A road loop of the city's traffic: vehicles drive along it in its point order at their
// authored speeds (the loop's when a vehicle has none), each keeping `safeDistance` metres
// behind the vehicle ahead of it: it slows to stay there and goes on when the way is clear.
// Only vehicles being driven count: one switched off, lifted or destroyed leaves the road
// to the others.
//
// Vehicles also stop for characters (anything that walks on a character mover: the heroes,
// civilians) standing in their lane ahead: a vehicle brakes so as to stop `characterGap`
// metres short of one, and pulls away again once it has gone. A character in the lane is one
// within `laneHalfWidth` of the loop's line with its feet at most a metre above the road, so
// a hero flying over the traffic or standing on the pavement does not stop it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/traffic/RoadLoop.h"

namespace Platform::Traffic {

class TrafficVehicle;

class TrafficLoop : public Engine::Component {
  public:
    // Metres per second for vehicles without a speed of their own.
    float speed = 10;
    // Metres from a vehicle's position to the one ahead of it, at the least.
    float safeDistance = 8;
    // Metres either side of the loop's line that count as the lane.
    float laneHalfWidth = 2;
    // Metres from a vehicle's position to a character in its lane, at the least.
    float characterGap = 4;

    const RoadLoop& Road() const { return road_; }
    void SetPoints(std::vector<Engine::Vector3> points);

    // The vehicles on the loop (driven or not), as they joined.
    std::vector<TrafficVehicle*> Vehicles() const;

    void Update() override;

    // Kept by the vehicles as they are switched on and off.
    void Add(TrafficVehicle& vehicle);
    void Remove(TrafficVehicle& vehicle);

  private:
    // Where along the loop the characters in its lane stand, into characters_.
    void FindCharactersInLane();
    // The clear road ahead of a vehicle at `along` before it must stop for a character.
    float ClearOfCharacters(float along) const;

    RoadLoop road_;
    std::vector<Engine::Ref<TrafficVehicle>> vehicles_;
    // Reused every frame, so driving allocates nothing.
    std::vector<TrafficVehicle*> order_;
    std::vector<float> characters_;
};

}  // namespace Platform::Traffic
