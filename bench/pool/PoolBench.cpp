// The pool against plain cloning: 10,000 copies a second for 10 s of game time at 60 frames a
// second, each living for a lifetime (the first argument, in milliseconds) before it goes
// back (the pool) or is destroyed (cloning). The second argument is the template: 0 the
// smallest sensible one (two objects, two plain components), 1 the game's impact effect
// (particles, their renderer and ParticleSystemScript), whose copies burst when switched on. Timed
// by hand: the hand-outs or clones alone
// ("handout"), and the whole of it with the frames that take the copies back ("total").
// The ratio printed at the end is what we track: a hand-out should cost at most a tenth of a
// clone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/particles/ParticleRenderer.h"
#include "src/game/gameplay/ParticleSystemScript.h"
#include "src/game/gameplay/Pooler.h"

namespace {

using Clock = std::chrono::steady_clock;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

constexpr int kPerSecond = 10000;
constexpr int kFramesPerSecond = 60;
constexpr int kFrames = 10 * kFramesPerSecond;
constexpr float kFrame = 1.0f / kFramesPerSecond;

// A small impact effect: a root with a script that refers to its flash child, as pooled
// effects are authored.
struct Glow : Engine::Component {
    Engine::Ref<SceneObject> flash;
    float intensity = 1;
};
struct Flicker : Engine::Component {
    float phase = 0;
};

SceneObject* MakeSpark(Engine::Runtime& runtime) {
    SceneObject* root = runtime.CreateObject("Spark");
    SceneObject* flash = runtime.CreateObject("Flash", root);
    flash->AddComponent<Flicker>();
    root->AddComponent<Glow>()->flash = flash;
    return root;
}

SceneObject* MakeImpact(Engine::Runtime& runtime) {
    SceneObject* root = runtime.CreateObject("Impact");
    auto* particles = root->AddComponent<Engine::ParticleEffect>();
    particles->startLifetime = 0.3f;
    particles->duration = 0.1f;
    particles->burstCount = 8;
    root->AddComponent<Engine::ParticleRenderer>(std::make_shared<Engine::Material>("Spark"));
    root->AddComponent<ParticleSystemScript>();
    return root;
}

// Kept in the scene as the template, switched off, never shown.
SceneObject* MakeTemplate(Engine::Runtime& runtime, int64_t kind) {
    SceneObject* root = nullptr;
    runtime.Construct([&] {
        root = kind == 0 ? MakeSpark(runtime) : MakeImpact(runtime);
        root->SetActive(false);
    });
    return root;
}

// How many copies frame `frame` asks for, so that every second asks for exactly kPerSecond.
int DueInFrame(int frame) {
    return (frame + 1) * kPerSecond / kFramesPerSecond - frame * kPerSecond / kFramesPerSecond;
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

struct Totals {
    Clock::duration handOut{};
    Clock::duration frames{};
    long long copies = 0;
};

void Report(benchmark::State& state, const Totals& totals) {
    state.SetIterationTime(Seconds(totals.handOut));
    state.counters["total_ns_per_copy"] =
        benchmark::Counter(1e9 * Seconds(totals.handOut + totals.frames) / totals.copies);
}

void PooledHandOut(benchmark::State& state) {
    const float lifetime = static_cast<float>(state.range(0)) / 1000;
    Engine::Runtime runtime;
    runtime.GetTime().fixedDeltaTime = 0;
    SceneObject* original = MakeTemplate(runtime, state.range(1));
    Pooler* pool = nullptr;
    runtime.Construct([&] {
        pool = runtime.CreateObject("Pool")->AddComponent<Pooler>();
        PoolerObject entry;
        entry.name = "Effect";
        entry.pObject = original;
        // Enough for every copy alive at once; growth covers frame-time rounding.
        entry.maxToInstantiate = static_cast<int>(kPerSecond * lifetime) + 2 * kPerSecond / 60;
        entry.lifetime = lifetime;
        entry.addMore = true;
        pool->spawnedObjects = {entry};
    });
    Totals totals;
    for (auto _ : state) {
        totals = {};
        for (int frame = 0; frame < kFrames; ++frame) {
            const int due = DueInFrame(frame);
            const auto start = Clock::now();
            for (int i = 0; i < due; ++i) {
                SceneObject* copy =
                    pool->ReturnObject("Effect", {1, 0, 2}, nullptr, Quaternion::Identity(), true);
                benchmark::DoNotOptimize(copy);
            }
            const auto handedOut = Clock::now();
            runtime.Step(kFrame);
            totals.handOut += handedOut - start;
            totals.frames += Clock::now() - handedOut;
            totals.copies += due;
        }
        Report(state, totals);
    }
    state.counters["pool_size"] = pool->spawnedObjects[0].maxToInstantiate;
}
// Lifetime in milliseconds, template kind.
void Cases(benchmark::internal::Benchmark* bench) {
    bench->Args({100, 0})->Args({1000, 0})->Args({1000, 1});
    bench->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(PooledHandOut)->Apply(Cases);

void PlainClone(benchmark::State& state) {
    const float lifetime = static_cast<float>(state.range(0)) / 1000;
    Engine::Runtime runtime;
    runtime.GetTime().fixedDeltaTime = 0;
    SceneObject* original = MakeTemplate(runtime, state.range(1));
    Totals totals;
    for (auto _ : state) {
        totals = {};
        for (int frame = 0; frame < kFrames; ++frame) {
            const int due = DueInFrame(frame);
            const auto start = Clock::now();
            for (int i = 0; i < due; ++i) {
                SceneObject* copy =
                    runtime.Instantiate(*original, {1, 0, 2}, Quaternion::Identity());
                copy->SetActive(true);
                runtime.Destroy(copy, lifetime);
            }
            const auto cloned = Clock::now();
            runtime.Step(kFrame);
            totals.handOut += cloned - start;
            totals.frames += Clock::now() - cloned;
            totals.copies += due;
        }
        Report(state, totals);
    }
}
BENCHMARK(PlainClone)->Apply(Cases);

}  // namespace

// Prints, per lifetime and template, the cost of one hand-out next to one clone, and their ratio.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct RatioReporter : benchmark::ConsoleReporter {
        // Per argument: nanoseconds per copy for {hand-out, total}, pooled and cloned.
        std::map<std::string, double> pooled, cloned, pooledTotal, clonedTotal;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                const std::string name = run.benchmark_name();
                // "PooledHandOut/1000/1/manual_time": lifetime and template.
                const size_t from = name.find('/') + 1;
                const std::string arg = name.substr(from, name.rfind('/') - from);
                const double perCopy =
                    run.GetAdjustedRealTime() * 1e6 / (kFrames * kPerSecond / kFramesPerSecond);
                const double total = run.counters.at("total_ns_per_copy");
                if (name.rfind("PooledHandOut", 0) == 0) {
                    pooled[arg] = perCopy;
                    pooledTotal[arg] = total;
                } else if (name.rfind("PlainClone", 0) == 0) {
                    cloned[arg] = perCopy;
                    clonedTotal[arg] = total;
                }
            }
        }
        void Finalize() override {
            ConsoleReporter::Finalize();
            std::printf("\nper copy, ns (target: hand-out / clone <= 0.10)\n");
            std::printf("%-10s %-7s %10s %10s %8s %12s %12s %8s\n", "lifetime", "kind", "hand-out",
                        "clone", "ratio", "pool+frame", "clone+frame", "ratio");
            for (const auto& [arg, time] : pooled) {
                if (!cloned.contains(arg)) continue;
                const char* kind = arg.ends_with("/0") ? "small" : "impact";
                std::printf("%-10s %-7s %10.1f %10.1f %8.3f %12.1f %12.1f %8.3f\n", arg.c_str(),
                            kind, time, cloned[arg], time / cloned[arg], pooledTotal[arg],
                            clonedTotal[arg], pooledTotal[arg] / clonedTotal[arg]);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
