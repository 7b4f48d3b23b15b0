// Per-frame cost of the runtime's hottest loops, each next to the raw cost of the same amount
// of work: 10,000 component updates against a loop of real virtual calls, 10,000 live routines
// resumed every frame against bare coroutine resumes, and component look-ups against the
// dynamic_cast scan that answers the same question. Ours and raw run interleaved with
// repetitions; the ratios of their medians are what we track, as absolute times drift between
// machines.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/physics/RatioReporter.h"
#include "engine/core/Runtime.h"

// The raw floor: virtual calls over small heap objects in allocation order. The call must stay
// an indirect call, as the runtime's is: the types have outside linkage (other code could derive
// from them), the body is kept out of line and each object's address is hidden from the
// compiler, so the loop cannot be folded into an increment as it would be otherwise.
struct Bare {
    virtual ~Bare() = default;
    virtual void Update() = 0;
};
struct BareTicker : Bare {
    int ticks = 0;
    [[gnu::noinline]] void Update() override { benchmark::DoNotOptimize(++ticks); }
};

namespace {

constexpr int kCount = 10000;

struct Ticker : Engine::Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

template <class Item>
void CallEach(const std::vector<Item*>& items) {
    for (Item* item : items) {
        benchmark::DoNotOptimize(item);
        item->Update();
    }
}

void BareVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Bare>> owned;
    std::vector<Bare*> objects;
    for (int i = 0; i < kCount; ++i) {
        owned.push_back(std::make_unique<BareTicker>());
        objects.push_back(owned.back().get());
    }
    for (auto _ : state)
        CallEach(objects);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareVirtualCalls);

// The same floor over the runtime's own components: identical objects and memory layout, no
// runtime around the loop. The difference to ComponentUpdates is the runtime's overhead.
void BareVirtualCallsOverComponents(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<Engine::Component*> components;
    for (int i = 0; i < kCount; ++i) {
        components.push_back(runtime.CreateObject("t")->AddComponent<Ticker>());
    }
    for (auto _ : state)
        CallEach(components);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareVirtualCallsOverComponents);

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

// Both sides must have resumed every coroutine once per iteration, or the ratio compares
// different work: each counter has to read `resumes`.
void CheckEveryCounter(benchmark::State& state, const std::vector<int>& counters, int64_t resumes) {
    for (int counter : counters) {
        if (counter != resumes) {
            state.SkipWithError("a coroutine was not resumed once per iteration");
            return;
        }
    }
}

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
    CheckEveryCounter(state, counters, static_cast<int64_t>(state.iterations()));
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
    // Started routines ran once up to their first wait, before the timed loop.
    CheckEveryCounter(state, counters, static_cast<int64_t>(state.iterations()) + 1);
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

// Look-ups on objects built like a character: a few components, the one asked for among them.
// Each object is asked for its third component by its own type, its fourth by a base type, and
// for a type it does not have (the whole list is looked at).
struct Body : Engine::Component {};
struct Health : Engine::Component {};
struct Weapon : Engine::Component {};
struct Sense : Engine::Component {};
struct Sight : Sense {};
struct Absent : Engine::Component {};

constexpr int kLookupObjects = 2000;

std::vector<Engine::SceneObject*> MakeCharacters(Engine::Runtime& runtime) {
    std::vector<Engine::SceneObject*> objects;
    for (int i = 0; i < kLookupObjects; ++i) {
        Engine::SceneObject* object = runtime.CreateObject("character");
        object->AddComponent<Body>();
        object->AddComponent<Health>();
        object->AddComponent<Weapon>();
        object->AddComponent<Sight>();
        objects.push_back(object);
    }
    return objects;
}

void ComponentLookups(benchmark::State& state) {
    Engine::Runtime runtime;
    const std::vector<Engine::SceneObject*> objects = MakeCharacters(runtime);
    for (auto _ : state) {
        for (Engine::SceneObject* object : objects) {
            benchmark::DoNotOptimize(object->GetComponent<Weapon>());
            benchmark::DoNotOptimize(object->GetComponent<Sense>());
            benchmark::DoNotOptimize(object->GetComponent<Absent>());
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookupObjects * 3);
}
BENCHMARK(ComponentLookups);

// The plain answer to the same questions: a dynamic_cast over each object's components.
template <class T>
T* CastScan(const Engine::SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

void DynamicCastLookups(benchmark::State& state) {
    Engine::Runtime runtime;
    const std::vector<Engine::SceneObject*> objects = MakeCharacters(runtime);
    for (auto _ : state) {
        for (Engine::SceneObject* object : objects) {
            benchmark::DoNotOptimize(CastScan<Weapon>(*object));
            benchmark::DoNotOptimize(CastScan<Sense>(*object));
            benchmark::DoNotOptimize(CastScan<Absent>(*object));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookupObjects * 3);
}
BENCHMARK(DynamicCastLookups);

}  // namespace

int main(int argc, char** argv) {
    return Bench::RunWithRatios(
        argc, argv,
        {
            {"updates / bare virtual calls", "ComponentUpdates", "BareVirtualCalls", 1.5},
            {"updates / bare calls on same components", "ComponentUpdates",
             "BareVirtualCallsOverComponents", 0},
            {"routine resumes / bare resumes", "RoutineResumes", "BareCoroutineResumes", 3.0},
            {"timed-wait resumes / bare resumes", "RoutineTimedWaits", "BareCoroutineResumes", 0},
            {"GetComponent / dynamic_cast scan", "ComponentLookups", "DynamicCastLookups", 0},
        });
}
