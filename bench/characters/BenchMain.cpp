// Characters: fifty ragdolls simulating, next to the same bodies and constraints stepped
// straight on Bullet, and two hundred animated characters posed each frame, next to a bare loop
// of the same curve evaluations; their ratios are printed at the end.
#include <benchmark/benchmark.h>

#include "bench/characters/AnimatedCrowd.h"
#include "bench/characters/RagdollPile.h"
#include "bench/physics/RatioReporter.h"

namespace Bench {
namespace {

constexpr int kCrowdSize = 200;
constexpr int kWarmUpSteps = 150;

OurRagdollPile& OurPile() {
    static OurRagdollPile pile;
    return pile;
}

RawRagdollPile& RawPile() {
    // Built from ours before either has stepped, so both start alike.
    static RawRagdollPile pile(OurPile());
    return pile;
}

void WarmUp() {
    static const bool done = [] {
        RawPile();
        for (int i = 0; i < kWarmUpSteps; ++i) {
            OurPile().Step();
            RawPile().Step();
        }
        return true;
    }();
    (void)done;
}

void RagdollsOurs(benchmark::State& state) {
    WarmUp();
    for (auto _ : state)
        OurPile().Step();
}

void RagdollsRaw(benchmark::State& state) {
    WarmUp();
    for (auto _ : state)
        RawPile().Step();
}

AnimatedCrowd& Crowd() {
    static AnimatedCrowd crowd(kCrowdSize);
    return crowd;
}

void PosesOurs(benchmark::State& state) {
    for (auto _ : state)
        Crowd().Frame();
}

void PosesBare(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Crowd().BareCurveFrame());
}

BENCHMARK(RagdollsOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(RagdollsRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(PosesOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(PosesBare)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) {
    return Bench::RunWithRatios(
        argc, argv,
        {
            {"50 ragdolls of 10 bones simulating, one step", "RagdollsOurs", "RagdollsRaw", 1.3},
            {"200 characters of 15 bones posed, one frame", "PosesOurs", "PosesBare", 1.3},
        });
}
