// Per-frame cost of the runtime's two hottest loops, each next to the raw cost of the same
// amount of work: 10,000 component updates against a bare loop of virtual calls, and 10,000
// live routines resumed every frame against the same bare loop. The ratio is what we track;
// absolute times drift between machines.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

constexpr int kCount = 10000;

struct Ticker : Engine::Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// The raw floor: virtual calls over heap objects in allocation order.
struct Bare {
    virtual ~Bare() = default;
    virtual void Update() = 0;
};
struct BareTicker : Bare {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BareVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Bare>> objects;
    for (int i = 0; i < kCount; ++i)
        objects.push_back(std::make_unique<BareTicker>());
    for (auto _ : state) {
        for (auto& object : objects)
            object->Update();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareVirtualLoop);

// The same floor over the runtime's own components: identical objects and memory layout, no
// runtime around the loop. The difference to ComponentUpdates is the runtime's overhead.
void BareVirtualLoopOverComponents(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<Engine::Component*> components;
    for (int i = 0; i < kCount; ++i) {
        components.push_back(runtime.CreateObject("t")->AddComponent<Ticker>());
    }
    for (auto _ : state) {
        for (Engine::Component* component : components)
            component->Update();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareVirtualLoopOverComponents);

void ComponentUpdates(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetTime().fixedDeltaTime = 0;  // no physics steps: measure the update pass
    for (int i = 0; i < kCount; ++i)
        runtime.CreateObject("t")->AddComponent<Ticker>();
    runtime.Step(0.016f);  // start them
    for (auto _ : state)
        runtime.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(ComponentUpdates);

Engine::Routine EveryFrame(int& counter) {
    while (true) {
        benchmark::DoNotOptimize(++counter);
        co_await Engine::NextFrame();
    }
}

struct Host : Engine::Component {};

// The raw floor for resumes: bare coroutine handles resumed in a loop, no scheduler.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareTask BareEveryFrame(int& counter) {
    while (true) {
        benchmark::DoNotOptimize(++counter);
        co_await std::suspend_always{};
    }
}

void BareCoroutineResumes(benchmark::State& state) {
    std::vector<int> counters(kCount);
    std::vector<std::coroutine_handle<BareTask::promise_type>> handles;
    for (int i = 0; i < kCount; ++i)
        handles.push_back(BareEveryFrame(counters[i]).handle);
    for (auto _ : state) {
        for (auto handle : handles)
            handle.resume();
    }
    for (auto handle : handles)
        handle.destroy();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareCoroutineResumes);

void RoutineResumes(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetTime().fixedDeltaTime = 0;
    auto* host = runtime.CreateObject("host")->AddComponent<Host>();
    std::vector<int> counters(kCount);
    for (int i = 0; i < kCount; ++i)
        host->StartRoutine(EveryFrame(counters[i]));
    for (auto _ : state)
        runtime.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(RoutineResumes);

// Timed waits go through the scheduler's heap: the cost the frame pays for WaitSeconds.
Engine::Routine ShortWaits(int& counter, float seconds) {
    while (true) {
        benchmark::DoNotOptimize(++counter);
        co_await Engine::WaitSeconds(seconds);
    }
}

void RoutineTimedWaits(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetTime().fixedDeltaTime = 0;
    auto* host = runtime.CreateObject("host")->AddComponent<Host>();
    std::vector<int> counters(kCount);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(0.0f, 0.016f);
    for (int i = 0; i < kCount; ++i)
        host->StartRoutine(ShortWaits(counters[i], spread(random)));
    for (auto _ : state)
        runtime.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(RoutineTimedWaits);

}  // namespace

// Prints each loop's cost per item as a ratio to the bare virtual loop.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct RatioReporter : benchmark::ConsoleReporter {
        double bare = 0, bareComponents = 0, bareResumes = 0;
        std::vector<std::pair<std::string, double>> results;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& run : runs) {
                double perIteration = run.GetAdjustedRealTime();
                if (run.benchmark_name() == "BareVirtualLoop") bare = perIteration;
                if (run.benchmark_name() == "BareVirtualLoopOverComponents") {
                    bareComponents = perIteration;
                }
                if (run.benchmark_name() == "BareCoroutineResumes") bareResumes = perIteration;
                results.emplace_back(run.benchmark_name(), perIteration);
            }
        }
        void Finalize() override {
            ConsoleReporter::Finalize();
            if (bare <= 0 || bareComponents <= 0 || bareResumes <= 0) return;
            std::printf("\nratios (targets: updates <= 1.5, resumes <= 3)\n");
            std::printf("%-22s %14s %16s %14s\n", "", "to bare calls", "to bare calls on",
                        "to bare");
            std::printf("%-22s %14s %16s %14s\n", "", "(small objects)", "same components",
                        "resumes");
            for (const auto& [name, time] : results) {
                std::printf("%-22s %14.2f %16.2f %14.2f\n", name.c_str(), time / bare,
                            time / bareComponents, time / bareResumes);
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
