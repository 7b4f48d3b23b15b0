// The city benchmark of physics and navigation: each of our calls next to the raw Bullet or
// Detour call it stands on, with their ratio printed at the end. Ours and raw run as
// repetitions in shuffled order, so a slow moment of the machine falls on both alike, and the
// medians are compared; flags given on the command line override these defaults.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/physics/RatioReporter.h"

int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    char repetitions[] = "--benchmark_repetitions=7";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    for (char* flag : {repetitions, interleaving, aggregates, minTime})
        args.push_back(flag);
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    Bench::RatioReporter reporter(
        {
            {"physics step (2,000 boxes, 200 walkers)", "StepOurs", "StepRaw", 0},
            {"sphere overlap r = 10 m", "OverlapOurs", "OverlapRaw", 1.2},
            {"ray cast 200 m", "RayOurs", "RayRaw", 1.2},
            {"sphere sweep r = 3 m over 10 m", "SweepOurs", "SweepRaw", 1.2},
            {"crowd tick, 200 agents, 1/60 s", "CrowdOurs", "CrowdRaw", 0},
            {"200 character moves, one frame", "MoversOurs", "MoversRaw", 1.3},
            {"navigation mesh: cached load / bake", "NavigationCachedLoad", "NavigationBake", 0},
        },
        {
            {"200 character moves, one frame", "MoversOurs", 2.0},
            {"navigation mesh load from its cache file", "NavigationCachedLoad", 20.0},
        });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
