// 200 character movers walking the city's streets for one frame: our CharacterMover::Move
// against the same sweeps and contact queries made straight on Bullet (RawMovers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/physics/CityLayout.h"
#include "bench/physics/CityParts.h"
#include "bench/physics/RawMovers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace Bench {
namespace {

using Engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// What a grounded walker's caller adds for gravity each frame: enough to keep it on the street.
constexpr float kSettle = 0.02f;
// Frames both sides walk before their positions are compared.
constexpr int kCheckFrames = 120;

struct OurMovers {
    OurMovers() : headings(City().headings) {
        const CityLayout& layout = City();
        AddBuildings(runtime);
        for (const Vector3& centre : layout.walkers) {
            Engine::SceneObject* object = runtime.CreateObject("Walker");
            object->transform.SetPosition(centre - Vector3(0, CityLayout::kWalkerHeight / 2, 0));
            auto* mover = object->AddComponent<Engine::CharacterMover>();
            mover->SetRadius(CityLayout::kWalkerRadius);
            mover->SetHeight(CityLayout::kWalkerHeight);
            mover->SetCenter({0, CityLayout::kWalkerHeight / 2, 0});
            movers.push_back(mover);
        }
        runtime.Step(kFrame);
    }

    void MoveAll() {
        for (size_t i = 0; i < movers.size(); ++i) {
            Engine::CharacterMover& mover = *movers[i];
            const Vector3 velocity = WalkVelocity(headings[i], mover.GetTransform().Position(), 0);
            mover.Move(velocity * kFrame - Vector3(0, kSettle, 0));
        }
    }

    Engine::Runtime runtime;
    std::vector<Engine::CharacterMover*> movers;
    std::vector<Vector3> headings;
};

// Both sides walk the same frames from the same start and must end in the same places, or
// the comparison would be of different work.
void CheckSameWalk(OurMovers& ours, RawMovers& raw) {
    float worst = 0, walked = 0;
    std::vector<Vector3> starts;
    for (const Engine::CharacterMover* mover : ours.movers)
        starts.push_back(mover->GetTransform().Position());
    for (int frame = 0; frame < kCheckFrames; ++frame) {
        ours.MoveAll();
        raw.MoveAll(kFrame, kSettle);
    }
    for (size_t i = 0; i < ours.movers.size(); ++i) {
        const Vector3 feet = ours.movers[i]->GetTransform().Position();
        worst = std::max(worst, Vector3::Distance(feet, raw.Feet(i)));
        walked += Vector3::Distance(feet, starts[i]) / ours.movers.size();
    }
    std::printf("movers: %d frames, %.2f m walked on average; ours and raw apart by %.2g m\n",
                kCheckFrames, walked, worst);
    if (!(worst < 1e-3f)) {
        std::fprintf(stderr, "movers: our walk and the raw one differ\n");
        std::exit(1);
    }
}

struct Movers {
    Movers() : raw(City()) { CheckSameWalk(ours, raw); }
    OurMovers ours;
    RawMovers raw;
};

Movers& Both() {
    static Movers movers;
    return movers;
}

void MoversOurs(benchmark::State& state) {
    OurMovers& city = Both().ours;
    for (auto _ : state)
        city.MoveAll();
}

void MoversRaw(benchmark::State& state) {
    RawMovers& city = Both().raw;
    for (auto _ : state)
        city.MoveAll(kFrame, kSettle);
}

}  // namespace

BENCHMARK(MoversOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoversRaw)->Unit(benchmark::kMicrosecond);

}  // namespace Bench
