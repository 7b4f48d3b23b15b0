#pragma once
// What both sides of the city frame are built from: the benchmark city (buildings, walkers),
// plus where the sensors stand and where the crowd walks. Fixed seeds: every run is alike.
#include <vector>

#include "bench/physics/CityLayout.h"

namespace Bench {

constexpr float kCityFrame = 1.0f / 60.0f;
constexpr float kCitySettle = 0.02f;  // what a grounded walker's caller adds for gravity
constexpr int kSensorCount = 100;
constexpr float kSensorRange = 10.0f;
constexpr int kSensorSightRays = 5;
constexpr float kSensorEye = 1.5f;  // above the sensor's feet
constexpr int kCrowdAgents = 300;
constexpr int kAnimatorCount = 200;

struct CityPlan {
    std::vector<Engine::Vector3> sensors;  // feet, in the streets
    std::vector<Engine::Vector3> crowdStarts, crowdGoals;
};

}  // namespace Bench
