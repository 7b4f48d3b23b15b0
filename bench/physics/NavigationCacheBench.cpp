// The city's navigation mesh loaded from its cache file against baking it with Recast: a load
// reads the file, checks its digest and hands the tiles to Detour, after hashing the city's
// geometry and settings to find the file. Printed in milliseconds; the load should stay
// under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/physics/CityParts.h"
#include "engine/io/Files.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/navigation/internal/NavMeshCache.h"

namespace Bench {
namespace {

using namespace Engine::NavigationInternal;

// A folder of its own for the cache file, gone when the benchmark ends.
struct CacheFolder {
    CacheFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "navigation-bench-XXXXXX";
        if (char* made = ::mkdtemp(pattern.data())) path = made;
        // One bake writes the file every load then reads.
        NavMeshCache().Obtain(geometry, {}, path);
    }
    ~CacheFolder() { Engine::Files::DeleteRecursive(path); }
    NavigationGeometry geometry = BuildingGeometry();
    std::filesystem::path path;
};

CacheFolder& Folder() {
    static CacheFolder folder;
    return folder;
}

void NavigationCachedLoad(benchmark::State& state) {
    CacheFolder& folder = Folder();
    for (auto _ : state) {
        NavMeshCache fresh;  // nothing in memory: the file is read
        NavMeshPtr mesh = fresh.Obtain(folder.geometry, {}, folder.path);
        if (!mesh) state.SkipWithError("the cached mesh did not load");
        benchmark::DoNotOptimize(mesh.get());
    }
}

void NavigationBake(benchmark::State& state) {
    const NavigationGeometry& geometry = Folder().geometry;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildNavMesh(geometry, {}).get());
}

}  // namespace

BENCHMARK(NavigationCachedLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(NavigationBake)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace Bench
