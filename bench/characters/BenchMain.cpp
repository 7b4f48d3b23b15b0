// Characters: fifty ragdolls simulating, next to the same bodies and constraints stepped
// straight on Bullet within the same iterations, and two hundred animated characters posed each
// frame, next to a bare loop of the same curve evaluations that writes the same final poses into a
// plain array (and, for comparison, one that only evaluates the curves); their ratios are printed
// at the end.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/characters/AnimatedCrowd.h"
#include "bench/characters/RagdollPile.h"
#include "bench/physics/RatioReporter.h"

namespace Bench {
namespace {

constexpr int kCrowdSize = 200;
constexpr int kCheckedSteps = 30;  // past the first landing, before the piles part
constexpr int kWarmUpSteps = 150;
constexpr float kLargestGap = 1e-4f;  // metres

OurRagdollPile& OurPile() {
    static OurRagdollPile pile;
    return pile;
}

RawRagdollPile& RawPile() {
    // Built from ours before either has stepped, so both start alike.
    static RawRagdollPile pile(OurPile());
    return pile;
}

// Both piles through their first fall and landing, checked to hold their bones in the same
// places (they take bit for bit the same steps until then; later the tumbling parts them by
// rounding, as any two runs of a chaotic pile part), then a little further into the pile.
// Empty when they agree, else what went wrong.
const std::string& WarmUp() {
    static const std::string failure = [] {
        RawPile();  // built before ours first steps
        for (int i = 0; i < kCheckedSteps; ++i) {
            OurPile().Step();
            RawPile().Step();
        }
        const float gap = RawPile().LargestGap(OurPile());
        for (int i = kCheckedSteps; i < kWarmUpSteps; ++i) {
            OurPile().Step();
            RawPile().Step();
        }
        if (gap <= kLargestGap) return std::string();
        std::string message = "the raw pile parted from ours by ";
        message += std::to_string(gap);
        message += " m; they do not simulate the same bodies and joints";
        return message;
    }();
    return failure;
}

// Milliseconds of this thread's CPU time one step of the pile takes.
template <class Pile>
double TimedStep(Pile& pile) {
    const double start = ThreadMilliseconds();
    pile.Step();
    return ThreadMilliseconds() - start;
}

// Each iteration steps both piles once, timed on their own (CPU time of this thread), one
// then the other, taking turns at going first: both take the same step of the same pile, and a
// busy moment of the shared machine falls on both alike.
void Ragdolls(benchmark::State& state) {
    if (!WarmUp().empty()) {
        state.SkipWithError(WarmUp().c_str());
        return;
    }
    OurRagdollPile& ours = OurPile();
    RawRagdollPile& raw = RawPile();
    double oursMs = 0, rawMs = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            oursMs += TimedStep(ours);
            rawMs += TimedStep(raw);
        } else {
            rawMs += TimedStep(raw);
            oursMs += TimedStep(ours);
        }
        oursFirst = !oursFirst;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / steps;
    state.counters["raw_ms"] = rawMs / steps;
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

BENCHMARK(Ragdolls)->Unit(benchmark::kMicrosecond);
BENCHMARK(Poses)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) {
    return Bench::RunWithRatios(argc, argv,
                                {
                                    {"50 ragdolls of 10 bones simulating, one step",
                                     "Ragdolls.ours_ms", "Ragdolls.raw_ms", 1.3},
                                    {"200 characters of 15 bones posed, one frame", "Poses.ours_ms",
                                     "Poses.bare_pose_ms", 1.3},
                                    {"  the same, against the curve evaluations alone",
                                     "Poses.ours_ms", "Poses.bare_curves_ms"},
                                });
}
