#pragma once
// Pieces of the benchmark city that several benchmarks build alike: its buildings in our
// runtime, the same buildings as navigation geometry, and a raw Detour crowd walking trips
// with the parameters our agents use by default.
#include <vector>

#include "bench/physics/CityLayout.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/internal/DetourHandles.h"
#include "engine/navigation/internal/NavigationGeometry.h"

namespace Bench {

// The ground and every building as static box colliders on the building layer.
void AddBuildings(Engine::Runtime& runtime);

Engine::NavigationInternal::NavigationGeometry BuildingGeometry();

// A Detour crowd of `capacity` places on `mesh` with one agent per trip, each sent on its way.
Engine::NavigationInternal::CrowdPtr RawCrowd(dtNavMesh& mesh, int capacity,
                                              const std::vector<Engine::Vector3>& starts,
                                              const std::vector<Engine::Vector3>& goals);

}  // namespace Bench
