#pragma once
// What both sides of the city frame are built from: the benchmark city (buildings, walkers),
// plus where the sensors stand and where the crowd walks. Fixed seeds: every run is alike.
#include <vector>

#include "bench/physics/CityLayout.h"

namespace Bench {

constexpr float CityFrame = 1.0f / 60.0f;
constexpr float CitySettle = 0.02f;  // what a grounded walker's caller adds for gravity
constexpr int SensorCount = 100;
constexpr float SensorRange = 10.0f;
constexpr int SensorSightRays = 5;
constexpr float SensorEye = 1.5f;  // above the sensor's feet
constexpr int CrowdAgents = 300;
constexpr int AnimatorCount = 200;

struct CityPlan {
    std::vector<Engine::Vector3> sensors;  // feet, in the streets
    std::vector<Engine::Vector3> crowdStarts, crowdGoals;
};

}  // namespace Bench
