// 200 agents walking the city for one 1/60 s tick: a frame of our runtime (whose navigation
// hook moves the agents and their objects) against dtCrowd::update on the same mesh. Both
// meshes come from the same bake of the same buildings; physics is left out (no fixed steps).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "bench/physics/CityLayout.h"
#include "bench/physics/CityParts.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/physics/Physics.h"

namespace Bench {
namespace {

using Engine::Vector3;

constexpr int kAgentCount = 200;
constexpr float kTick = 1.0f / 60.0f;
constexpr float kSpreadHalf = 25.0f;    // agents start spread over 50 x 50 m
constexpr float kMinimumTrip = 150.0f;  // so that nobody arrives while we measure
constexpr int kCrowdCapacity = 256;     // what our crowd grows to for 200 agents

struct Trips {
    std::vector<Vector3> starts, goals;
};

struct OurCrowdCity {
    OurCrowdCity() {
        runtime.GetTime().fixedDeltaTime = 0;  // no physics steps: the crowd alone
        AddBuildings(runtime);
        Engine::NavigationMesh& navigation = runtime.Service<Engine::NavigationMesh>();
        navigation.Bake();
        PlanTrips(navigation);
        for (int i = 0; i < kAgentCount; ++i) {
            Engine::SceneObject* object = runtime.CreateObject("Agent");
            object->transform.SetPosition(trips.starts[i]);
            auto* agent = object->AddComponent<Engine::NavigationAgent>();
            agent->SetDestination(trips.goals[i]);
        }
    }

    // Walkable starts near the centre and goals far across the city.
    void PlanTrips(const Engine::NavigationMesh& navigation) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> near(-kSpreadHalf, kSpreadHalf);
        std::uniform_real_distribution<float> far(-CityLayout::kExtent / 2 + 10,
                                                  CityLayout::kExtent / 2 - 10);
        while (static_cast<int>(trips.starts.size()) < kAgentCount) {
            auto start = navigation.FindNearestPoint({near(random), 0, near(random)}, 4);
            auto goal = navigation.FindNearestPoint({far(random), 0, far(random)}, 4);
            if (!start || !goal || Vector3::Distance(*start, *goal) < kMinimumTrip) continue;
            trips.starts.push_back(*start);
            trips.goals.push_back(*goal);
        }
    }

    Engine::Runtime runtime;
    Trips trips;
};

struct RawCrowd {
    explicit RawCrowd(const Trips& trips) {
        mesh = Engine::NavigationInternal::BuildNavMesh(BuildingGeometry(), {});
        crowd = Bench::RawCrowd(*mesh, kCrowdCapacity, trips.starts, trips.goals);
    }

    Engine::NavigationInternal::NavMeshPtr mesh;
    Engine::NavigationInternal::CrowdPtr crowd;
};

OurCrowdCity& Ours() {
    static OurCrowdCity city;
    return city;
}

RawCrowd& Raw() {
    static RawCrowd crowd(Ours().trips);
    return crowd;
}

void CrowdOurs(benchmark::State& state) {
    Engine::Runtime& runtime = Ours().runtime;
    for (auto _ : state)
        runtime.Step(kTick);
}

void CrowdRaw(benchmark::State& state) {
    dtCrowd& crowd = *Raw().crowd;
    for (auto _ : state)
        crowd.update(kTick, nullptr);
}

}  // namespace

BENCHMARK(CrowdOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdRaw)->Unit(benchmark::kMicrosecond);

}  // namespace Bench
