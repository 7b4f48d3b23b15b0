#pragma once
// The city frame made of raw library calls alone: one Bullet step, the walkers' sweeps and
// contact queries (RawMovers), the sensors' broadphase overlaps with exact tests and their
// sight rays, and one Detour crowd update, on the same data our runtime gets.
#include <memory>
#include <vector>

#include "bench/city/CityScene.h"
#include "bench/physics/RawMovers.h"
#include "engine/navigation/internal/DetourHandles.h"

namespace Bench {

struct RawCity {
    RawCity(const CityPlan& plan, Engine::NavigationInternal::NavMeshPtr mesh);

    // One 1/60 s frame; returns how many walkers the sensors that scanned saw.
    int Frame();

    RawMovers movers{City()};
    std::vector<Engine::Vector3> sensors;
    Engine::NavigationInternal::NavMeshPtr mesh;
    Engine::NavigationInternal::CrowdPtr crowd;
    long frame = 0;
};

}  // namespace Bench
