// One whole frame of the full city, Runtime::Step of our runtime, against the raw library calls
// the same frame makes (RawCity): 2,000 buildings, 200 walkers on character movers, 300 crowd
// agents, 100 vision sensors scanning at 30 Hz (one overlap and up to five sight rays each),
// 200 animators and an interface of buttons and texts. Animators and the interface have no
// library beneath them: their whole cost counts as overhead. Both sides walk the same frames
// first and must end alike (walkers, crowd, what the sensors saw), or the run stops.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>

#include "bench/city/RawCity.h"
#include "bench/physics/CityParts.h"
#include "bench/physics/RatioReporter.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Button.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/interface/Text.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/internal/NavMeshBuilder.h"
#include "engine/physics/Physics.h"

namespace Bench {
namespace {

using Engine::Vector3;

constexpr int kCheckFrames = 120;
constexpr float kCrowdDrift = 0.05f;  // metres
constexpr int kButtonCount = 24;

// A walker of the city: a character mover that follows its street, as game code would move it.
struct CityWalker : Engine::Component {
    explicit CityWalker(Vector3 heading_) : heading(heading_) {}
    void Wake() override { mover = GetSceneObject().GetComponent<Engine::CharacterMover>(); }
    void Update() override {
        const Vector3 v = WalkVelocity(heading, GetTransform().Position(), 0);
        mover->Move(v * kCityFrame - Vector3(0, kCitySettle, 0));
    }
    Vector3 heading;
    Engine::CharacterMover* mover = nullptr;
};

// A vision sensor: every other frame, the walkers within range and whether it sees them.
struct VisionSensor : Engine::Component {
    explicit VisionSensor(int phase_) : phase(phase_) {}
    void Update() override {
        if ((frame++ + phase) % 2 != 0) return;
        Engine::PhysicsWorld& physics = GetRuntime().Service<Engine::PhysicsWorld>();
        const Vector3 eye = GetTransform().Position() + Vector3(0, kSensorEye, 0);
        std::array<Engine::Collider*, kSensorSightRays> near{};
        const size_t count = physics.OverlapSphere(eye, kSensorRange, near,
                                                   Engine::LayerBit(CityLayout::kWalkerLayer));
        for (size_t k = 0; k < count; ++k) {
            const Engine::Collider& walker = *near[k];
            const Vector3 target = walker.GetTransform().Position() + walker.Center();
            if (physics.LineOfSight(eye, target, Engine::LayerBit(CityLayout::kBuildingLayer)))
                ++seen;
        }
    }
    int phase;
    long frame = 0;
    int seen = 0;  // since the last look
};

std::shared_ptr<Engine::AnimatorController> WalkController() {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = "Walker";
    controller->AddFloat("Speed", 1.0f);
    auto& base = controller->AddLayer("Base");
    base.AddState("Walk", std::make_shared<Engine::AnimationClip>("walk", 1.0f, true))
        .speedParameter = "Speed";
    return controller;
}

struct OurCity {
    OurCity() {
        runtime.GetTime().fixedDeltaTime = kCityFrame;  // one physics step a frame, as raw
        const CityLayout& layout = City();
        AddBuildings(runtime);
        for (size_t i = 0; i < layout.walkers.size(); ++i) {
            Engine::SceneObject* object = runtime.CreateObject("Walker");
            object->SetLayer(CityLayout::kWalkerLayer);
            object->transform.SetPosition(layout.walkers[i] -
                                          Vector3(0, CityLayout::kWalkerHeight / 2, 0));
            auto* mover = object->AddComponent<Engine::CharacterMover>();
            mover->SetRadius(CityLayout::kWalkerRadius);
            mover->SetHeight(CityLayout::kWalkerHeight);
            mover->SetCenter({0, CityLayout::kWalkerHeight / 2, 0});
            object->AddComponent<CityWalker>(layout.headings[i]);
            movers.push_back(mover);
        }
        navigation = &runtime.Service<Engine::NavigationMesh>();
        navigation->settings.layers = Engine::LayerBit(CityLayout::kBuildingLayer);
        navigation->Bake();
        Plan();
        for (size_t i = 0; i < plan.sensors.size(); ++i) {
            Engine::SceneObject* object = runtime.CreateObject("Sensor");
            object->transform.SetPosition(plan.sensors[i]);
            sensors.push_back(object->AddComponent<VisionSensor>(static_cast<int>(i)));
        }
        for (size_t i = 0; i < plan.crowdStarts.size(); ++i) {
            Engine::SceneObject* object = runtime.CreateObject("Civilian");
            object->transform.SetPosition(plan.crowdStarts[i]);
            auto* agent = object->AddComponent<Engine::NavigationAgent>();
            agent->SetDestination(plan.crowdGoals[i]);
            agents.push_back(agent);
        }
        auto controller = WalkController();
        for (int i = 0; i < kAnimatorCount; ++i)
            runtime.CreateObject("Figure")->AddComponent<Engine::Animator>(controller);
        BuildInterface();
    }

    // Sensors in the streets; crowd trips from near the centre to far across the city.
    void Plan() {
        std::mt19937 random(11);
        const float half = CityLayout::kExtent / 2 - 10;
        std::uniform_real_distribution<float> anywhere(-half, half), near(-25, 25);
        while (plan.sensors.size() < kSensorCount) {
            if (auto at = navigation->FindNearestPoint({anywhere(random), 0, anywhere(random)}, 4))
                plan.sensors.push_back(*at);
        }
        while (plan.crowdStarts.size() < kCrowdAgents) {
            auto start = navigation->FindNearestPoint({near(random), 0, near(random)}, 4);
            auto goal = navigation->FindNearestPoint({anywhere(random), 0, anywhere(random)}, 4);
            if (!start || !goal || Vector3::Distance(*start, *goal) < 150) continue;
            plan.crowdStarts.push_back(*start);
            plan.crowdGoals.push_back(*goal);
        }
    }

    // A heads-up display: a canvas with a row of buttons, each labelled.
    void BuildInterface() {
        Engine::SceneObject* canvas = runtime.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        for (int i = 0; i < kButtonCount; ++i) {
            Engine::SceneObject* button = runtime.CreateObject("Button", canvas);
            auto* rect = button->AddComponent<Engine::InterfaceRect>();
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetOffsets({i * 80.0f, 0}, {i * 80.0f + 70, 60});
            button->AddComponent<Engine::Button>();
            Engine::SceneObject* label = runtime.CreateObject("Label", button);
            label->AddComponent<Engine::InterfaceRect>();
            label->AddComponent<Engine::Text>()->SetText("Power " + std::to_string(i));
        }
    }

    int Frame() {
        runtime.Step(kCityFrame);
        int seen = 0;
        for (VisionSensor* sensor : sensors) {
            seen += sensor->seen;
            sensor->seen = 0;
        }
        return seen;
    }

    Engine::Runtime runtime;
    Engine::NavigationMesh* navigation = nullptr;
    CityPlan plan;
    std::vector<Engine::CharacterMover*> movers;
    std::vector<VisionSensor*> sensors;
    std::vector<Engine::NavigationAgent*> agents;
};

Engine::NavigationInternal::NavMeshPtr RawMesh() {
    return Engine::NavigationInternal::BuildNavMesh(BuildingGeometry(), {});
}

float Apart(const Vector3& a, const float* b) {
    return Vector3::Distance(a, Vector3(b[0], b[1], b[2]));
}

// Both sides walk the same frames; what they computed must agree.
void CheckSameCity(OurCity& ours, RawCity& raw) {
    long seenOurs = 0, seenRaw = 0;
    for (int frame = 0; frame < kCheckFrames; ++frame) {
        seenOurs += ours.Frame();
        seenRaw += raw.Frame();
    }
    float walkers = 0, crowd = 0;
    for (size_t i = 0; i < ours.movers.size(); ++i)
        walkers = std::max(walkers, Vector3::Distance(ours.movers[i]->GetTransform().Position(),
                                                      raw.movers.Feet(i)));
    for (size_t i = 0; i < ours.agents.size(); ++i)
        crowd = std::max(crowd, Apart(ours.agents[i]->GetTransform().Position(),
                                      raw.crowd->getAgent(static_cast<int>(i))->npos));
    std::printf(
        "city: %d more frames alike: walkers apart by %.2g m, crowd agents by %.2g m; sensors saw "
        "%ld walkers (raw %ld)\n",
        kCheckFrames, walkers, crowd, seenOurs, seenRaw);
    // Over a thousand frames or more the crowds drift apart by a centimetre or so: Detour's
    // avoidance amplifies the last bits of positions that ours hands through the agents'
    // transforms. Walkers and sensors must agree exactly.
    if (!(walkers < 1e-3f) || !(crowd < kCrowdDrift) || seenOurs != seenRaw || seenOurs == 0) {
        std::fprintf(stderr, "city: our frame and the raw one differ\n");
        std::exit(1);
    }
}

struct Cities {
    Cities() : raw(ours.plan, RawMesh()) { CheckSameCity(ours, raw); }
    OurCity ours;
    RawCity raw;
};

Cities& Both() {
    static Cities cities;
    return cities;
}

// Each iteration runs one frame of ours, then the same frame raw, each timed on its own (CPU
// time of this thread), so both sides stay in the same state and share every moment of the
// machine.
void CityFrame(benchmark::State& state) {
    Cities& cities = Both();
    double ours = 0, raw = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        benchmark::DoNotOptimize(cities.ours.Frame());
        const double middle = ThreadMilliseconds();
        benchmark::DoNotOptimize(cities.raw.Frame());
        const double end = ThreadMilliseconds();
        ours += middle - start;
        raw += end - middle;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / frames;
    state.counters["raw_ms"] = raw / frames;
}

BENCHMARK(CityFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// After the timed frames the two cities must still agree.
void CheckAfterwards() {
    CheckSameCity(Both().ours, Both().raw);
}

}  // namespace Bench

int main(int argc, char** argv) {
    const int code = Bench::RunWithRatios(
        argc, argv, {{"city frame, Runtime::Step", "CityFrame.ours_ms", "CityFrame.raw_ms", 1.2}},
        {{"city frame of our runtime", "CityFrame.ours_ms", 16.7},
         {"city frame of raw library calls", "CityFrame.raw_ms", 16.7}});
    if (code == 0) Bench::CheckAfterwards();
    return code;
}
