#pragma once
// The benchmark city, as plain data that both sides (our API and raw Bullet or Detour) build
// from: 2,000 buildings on a 400 m grid with streets between them, 200 walkers in the
// streets, and the points and directions the queries use. Fixed seed: every run is alike.
#include <vector>

#include "engine/math/Vector3.h"

namespace Bench {

struct Building {
    Engine::Vector3 center;
    Engine::Vector3 size;
};

struct CityLayout {
    static constexpr float kExtent = 400.0f;  // the city spans -200..200 on X and Z
    static constexpr int kBuildingLayer = 0;
    static constexpr int kWalkerLayer = 1;
    static constexpr float kWalkerRadius = 0.4f;
    static constexpr float kWalkerHeight = 1.8f;
    static constexpr float kWalkerMass = 70.0f;
    static constexpr float kWalkSpeed = 1.5f;

    Building ground;
    std::vector<Building> buildings;
    std::vector<Engine::Vector3> walkers;   // capsule centres
    std::vector<Engine::Vector3> headings;  // along a street, unit length
    std::vector<Engine::Vector3> queryPoints;
    std::vector<Engine::Vector3> queryDirections;  // horizontal, unit length
};

const CityLayout& City();

// A walker's velocity for this step: along its street, turning back near the city's edge.
Engine::Vector3 WalkVelocity(Engine::Vector3& heading, const Engine::Vector3& position,
                             float verticalSpeed);

}  // namespace Bench
