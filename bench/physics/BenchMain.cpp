// The city benchmark of physics and navigation: each of our calls next to the raw Bullet or
// Detour call it stands on, with their ratio printed at the end (see RunWithRatios).
#include "bench/physics/RatioReporter.h"

int main(int argc, char** argv) {
    return Bench::RunWithRatios(
        argc, argv,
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
}
