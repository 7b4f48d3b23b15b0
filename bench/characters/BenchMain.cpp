// Characters: fifty ragdolls simulating, next to the same bodies and constraints stepped
// straight on Bullet, and two hundred animated characters posed each frame, next to a bare loop
// of the same curve evaluations that writes the same final poses into a plain array (and, for
// comparison, one that only evaluates the curves); their ratios are printed at the end.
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

// Each iteration poses the crowd through the runtime, then runs both bare loops for the same
// frame, each timed on its own (CPU time of this thread): a busy moment of the shared machine
// falls on all three alike.
void Poses(benchmark::State& state) {
    AnimatedCrowd& crowd = Crowd();
    double ours = 0, pose = 0, curves = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        crowd.Frame();
        const double posed = ThreadMilliseconds();
        benchmark::DoNotOptimize(crowd.BarePoseFrame());
        const double barePosed = ThreadMilliseconds();
        benchmark::DoNotOptimize(crowd.BareCurveFrame());
        const double end = ThreadMilliseconds();
        ours += posed - start;
        pose += barePosed - posed;
        curves += end - barePosed;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / frames;
    state.counters["bare_pose_ms"] = pose / frames;
    state.counters["bare_curves_ms"] = curves / frames;
}

BENCHMARK(RagdollsOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(RagdollsRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(Poses)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) {
    return Bench::RunWithRatios(
        argc, argv,
        {
            {"50 ragdolls of 10 bones simulating, one step", "RagdollsOurs", "RagdollsRaw", 1.3},
            {"200 characters of 15 bones posed, one frame", "Poses.ours_ms", "Poses.bare_pose_ms",
             1.3},
            {"  the same, against the curve evaluations alone", "Poses.ours_ms",
             "Poses.bare_curves_ms"},
        });
}
