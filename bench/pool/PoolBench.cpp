// The pool against plain cloning: 10,000 copies a second for 3 s of game time at 60 frames a
// second, each living for a lifetime (the first argument, in milliseconds) before it goes
// back (the pool) or is destroyed (cloning). The second argument is the template: 0 the
// smallest sensible one (two objects, two plain components), 1 the game's impact effect
// (particles, their renderer and ParticleSystemScript), whose copies burst when switched on.
// Timed by hand, per copy: the hand-outs or clones alone ("pooled_ns", "cloned_ns"), and the
// whole of it with the frames that take the copies back ("..._total_ns"). Both sides run in
// every iteration, taking turns at going first, with repetitions; the ratio of their medians is
// what we track: a hand-out should cost at most a tenth of a clone.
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

    Totals& operator+=(const Totals& other) {
        handOut += other.handOut;
        frames += other.frames;
        copies += other.copies;
        return *this;
    }
};

// Runs 3 s of game time, handing out (or cloning) each frame's copies through `make` and
// timing that apart from the frame.
template <class Make>
Totals RunFrames(Engine::Runtime& runtime, const Make& make) {
    Totals totals;
    for (int frame = 0; frame < kFrames; ++frame) {
        const int due = DueInFrame(frame);
        const auto start = Clock::now();
        for (int i = 0; i < due; ++i)
            make();
        const auto madeAll = Clock::now();
        runtime.Step(kFrame);
        totals.handOut += madeAll - start;
        totals.frames += Clock::now() - madeAll;
        totals.copies += due;
    }
    return totals;
}

// The pool's side: one pool of the template, kept across runs, as a game keeps it.
class PooledSide {
  public:
    PooledSide(float lifetime, int64_t kind) {
        runtime_.GetTime().fixedDeltaTime = 0;
        SceneObject* original = MakeTemplate(runtime_, kind);
        runtime_.Construct([&] {
            pool_ = runtime_.CreateObject("Pool")->AddComponent<Pooler>();
            PoolerObject entry;
            entry.name = "Effect";
            entry.pObject = original;
            // Enough for every copy alive at once; growth covers frame-time rounding.
            entry.maxToInstantiate = static_cast<int>(kPerSecond * lifetime) + 2 * kPerSecond / 60;
            entry.lifetime = lifetime;
            entry.addMore = true;
            pool_->spawnedObjects = {entry};
        });
    }
    Totals Run() {
        return RunFrames(runtime_, [this] {
            SceneObject* copy =
                pool_->ReturnObject("Effect", {1, 0, 2}, nullptr, Quaternion::Identity(), true);
            benchmark::DoNotOptimize(copy);
        });
    }
    int PoolSize() const { return pool_->spawnedObjects[0].maxToInstantiate; }

  private:
    Engine::Runtime runtime_;
    Pooler* pool_ = nullptr;
};

// The raw side: a clone of the same template per copy, destroyed after the same lifetime.
class ClonedSide {
  public:
    ClonedSide(float lifetime, int64_t kind) : lifetime_(lifetime) {
        runtime_.GetTime().fixedDeltaTime = 0;
        original_ = MakeTemplate(runtime_, kind);
    }
    Totals Run() {
        return RunFrames(runtime_, [this] {
            SceneObject* copy = runtime_.Instantiate(*original_, {1, 0, 2}, Quaternion::Identity());
            copy->SetActive(true);
            runtime_.Destroy(copy, lifetime_);
        });
    }

  private:
    float lifetime_;
    Engine::Runtime runtime_;
    SceneObject* original_ = nullptr;
};

double NanosecondsPerCopy(Clock::duration duration, const Totals& totals) {
    return 1e9 * Seconds(duration) / static_cast<double>(totals.copies);
}

// Each iteration runs both sides, taking turns at going first, so that a slow moment of the
// machine falls on both alike; each side keeps its own runtime, so neither cools the other's
// memory between its frames.
void HandOutAgainstClone(benchmark::State& state) {
    const float lifetime = static_cast<float>(state.range(0)) / 1000;
    PooledSide pooled(lifetime, state.range(1));
    ClonedSide cloned(lifetime, state.range(1));
    Totals pooledTotals, clonedTotals;
    bool pooledFirst = true;
    for (auto _ : state) {
        Totals pooledRun, clonedRun;
        if (pooledFirst) {
            pooledRun = pooled.Run();
            clonedRun = cloned.Run();
        } else {
            clonedRun = cloned.Run();
            pooledRun = pooled.Run();
        }
        pooledFirst = !pooledFirst;
        state.SetIterationTime(Seconds(pooledRun.handOut + clonedRun.handOut));
        pooledTotals += pooledRun;
        clonedTotals += clonedRun;
    }
    state.counters["pooled_ns"] = NanosecondsPerCopy(pooledTotals.handOut, pooledTotals);
    state.counters["cloned_ns"] = NanosecondsPerCopy(clonedTotals.handOut, clonedTotals);
    state.counters["pooled_total_ns"] =
        NanosecondsPerCopy(pooledTotals.handOut + pooledTotals.frames, pooledTotals);
    state.counters["cloned_total_ns"] =
        NanosecondsPerCopy(clonedTotals.handOut + clonedTotals.frames, clonedTotals);
    state.counters["pool_size"] = pooled.PoolSize();
}
// Lifetime in milliseconds, template kind.
BENCHMARK(HandOutAgainstClone)
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
        const std::string name = std::string("HandOutAgainstClone/") + c.args;
        lines.push_back({std::string(c.label) + ": hand-out / clone", name + ".pooled_ns",
                         name + ".cloned_ns", 0.10});
        lines.push_back({std::string(c.label) + ": with frames", name + ".pooled_total_ns",
                         name + ".cloned_total_ns", 0});
    }
    return Bench::RunWithRatios(argc, argv, std::move(lines));
}
