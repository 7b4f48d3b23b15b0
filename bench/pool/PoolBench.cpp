// The pool against plain cloning: 10,000 copies a second for 3 s of game time at 60 frames a
// second, each living for a lifetime (the first argument, in milliseconds) before it goes
// back (the pool) or is destroyed (cloning). The second argument is the template: 0 the
// smallest sensible one (two objects, two plain components), 1 the game's impact effect
// (particles, their renderer and ParticleSystemScript), whose copies burst when switched on.
// Timed by hand, per copy: the hand-outs or clones alone ("handout_ns"), and the whole of it
// with the frames that take the copies back ("total_ns"). Pooled and cloned run interleaved
// with repetitions; the ratio of their medians is what we track: a hand-out should cost at most
// a tenth of a clone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/physics/RatioReporter.h"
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
constexpr int kFrames = 3 * kFramesPerSecond;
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
    const double copies = static_cast<double>(totals.copies);
    state.counters["handout_ns"] = 1e9 * Seconds(totals.handOut) / copies;
    state.counters["total_ns"] = 1e9 * Seconds(totals.handOut + totals.frames) / copies;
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

// Per lifetime and template: one hand-out against one clone, then the same with the frames.
int main(int argc, char** argv) {
    struct Case {
        const char* args;
        const char* label;
    };
    std::vector<Bench::RatioLine> lines;
    for (const Case& c : {Case{"100/0", "small, 100 ms"}, Case{"1000/0", "small, 1 s"},
                          Case{"1000/1", "impact, 1 s"}}) {
        const std::string pooled = std::string("PooledHandOut/") + c.args;
        const std::string cloned = std::string("PlainClone/") + c.args;
        lines.push_back({std::string(c.label) + ": hand-out / clone", pooled + ".handout_ns",
                         cloned + ".handout_ns", 0.10});
        lines.push_back({std::string(c.label) + ": with frames", pooled + ".total_ns",
                         cloned + ".total_ns", 0});
    }
    return Bench::RunWithRatios(argc, argv, std::move(lines));
}
