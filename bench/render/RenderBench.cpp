// Draw submission: one frame of the benchmark city (2,000 buildings, 200 walkers) and of the
// kit's GamePlay scene, drawn offscreen at 720p by our renderer and by a bare OpenGL loop of
// the same instanced draws (RawSceneLoop.h) on the same context. Both finish each frame, so
// the rasteriser's work falls inside it. Before anything is timed, both frames are checked to
// submit the same draw calls and triangles and to come out pixel for pixel the same.
//
// The ratios compare the CPU time of the calling thread per frame. Mesa's software rasteriser
// shades fragments on threads of its own, so the wall time ("Time") is the frame time on this
// machine; it is printed, not held to a target. The frames with their interface show what the
// interface adds; the raw loop has none, so those lines are for information.
#include <epoxy/gl.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/physics/RatioReporter.h"
#include "bench/render/BenchScenes.h"
#include "bench/render/RawSceneLoop.h"
#include "engine/render/gl/RenderSystem.h"

namespace Bench {
namespace {

// A scene drawn both ways, checked alike once.
struct DrawnScene {
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<RawSceneLoop> raw;
    std::string error;  // why the scene cannot be measured; empty when it can
};

std::string Compare(Engine::Runtime& runtime, RawSceneLoop& raw) {
    auto& renderer = runtime.Service<Engine::RenderSystem>();
    ShowInterface(runtime, false);
    renderer.DrawFrame();
    raw.DrawFrame();
    const Engine::FrameStats& stats = renderer.Stats();
    if (stats.drawCalls != raw.DrawCalls() || stats.triangles != raw.Triangles()) {
        return "the raw loop draws " + std::to_string(raw.DrawCalls()) + " calls and " +
               std::to_string(raw.Triangles()) + " triangles, ours " +
               std::to_string(stats.drawCalls) + " and " + std::to_string(stats.triangles);
    }
    if (renderer.LastFrame().pixels != raw.ReadPixels().pixels)
        return "the raw loop's frame differs from ours";
    std::fprintf(stderr, "checked: %d draw calls, %lld triangles, frames identical\n",
                 stats.drawCalls, static_cast<long long>(stats.triangles));
    return "";
}

DrawnScene Prepare(std::unique_ptr<Engine::Runtime> (*open)(std::string&)) {
    DrawnScene scene;
    scene.runtime = open(scene.error);
    if (!scene.runtime) return scene;
    scene.raw = RawSceneLoop::Build(*scene.runtime, scene.error);
    if (scene.raw) scene.error = Compare(*scene.runtime, *scene.raw);
    return scene;
}

DrawnScene& City() {
    static DrawnScene scene = Prepare(&OpenRenderCity);
    return scene;
}

DrawnScene& GamePlay() {
    static DrawnScene scene = Prepare(&OpenGamePlay);
    return scene;
}

void Ours(benchmark::State& state, DrawnScene& scene, bool withInterface) {
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    ShowInterface(*scene.runtime, withInterface);
    auto& renderer = scene.runtime->Service<Engine::RenderSystem>();
    for (auto _ : state) {
        renderer.DrawFrame();
        glFinish();
    }
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
}

void Raw(benchmark::State& state, DrawnScene& scene) {
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state)
        scene.raw->DrawFrame();
    state.counters["drawCalls"] = scene.raw->DrawCalls();
}

void CityOurs(benchmark::State& state) {
    Ours(state, City(), false);
}
void CityRaw(benchmark::State& state) {
    Raw(state, City());
}
void CityWithInterfaceOurs(benchmark::State& state) {
    Ours(state, City(), true);
}
void GamePlayOurs(benchmark::State& state) {
    Ours(state, GamePlay(), false);
}
void GamePlayRaw(benchmark::State& state) {
    Raw(state, GamePlay());
}
void GamePlayWithInterfaceOurs(benchmark::State& state) {
    Ours(state, GamePlay(), true);
}

BENCHMARK(CityOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(CityRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(CityWithInterfaceOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(GamePlayOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(GamePlayRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(GamePlayWithInterfaceOurs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Bench

int main(int argc, char** argv) {
    return Bench::RunWithRatios(
        argc, argv,
        {
            {"city, 2,200 meshes, one frame", "CityOurs", "CityRaw", 1.3},
            {"GamePlay scene, one frame", "GamePlayOurs", "GamePlayRaw", 1.3},
            {"city with its interface (raw: no interface)", "CityWithInterfaceOurs", "CityRaw"},
            {"GamePlay with its interface (raw: no interface)", "GamePlayWithInterfaceOurs",
             "GamePlayRaw"},
        });
}
