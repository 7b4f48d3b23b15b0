// One frame of the gameplay-kit stand-ins at city scale: three heroes' movement controllers
// (stick input relative to the camera, walking, gravity, turning) and 100 vehicles of the
// traffic on four road loops (driving at their speeds, keeping their distance, watching their
// lanes for characters to stop for), each a whole
// Runtime::Step, against the same frame made of the raw calls they rest on, written bare in one
// component: the character mover's sweeps for the heroes, and the loop geometry and distance
// checks for the vehicles into a plain array of poses. Both runtimes hold the same arena, and
// both sides walk the same frames first and must end alike, or the run stops.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "bench/physics/RatioReporter.h"
#include "engine/core/Runtime.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/InterfaceRect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "platform/movement/MoveBehaviour.h"
#include "platform/movement/MovementController.h"
#include "platform/touch/TouchAxes.h"
#include "platform/touch/TouchControls.h"
#include "platform/traffic/TrafficLoop.h"
#include "platform/traffic/TrafficVehicle.h"

namespace Bench {
namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kFrame = 1.0f / 60;
constexpr int kCheckFrames = 240;
constexpr int kLoops = 4;
constexpr int kVehiclesPerLoop = 25;
// The stick's reading: up and a little right, so the heroes walk into the arena's corner and
// keep sweeping against its walls, as a player steering into a building does.
const Engine::Vector2 kStick =
    Engine::Vector2{0.3f, 1} * (1 / Engine::Vector2{0.3f, 1}.Magnitude());
// Defaults of the movement controller, its move behaviour and the traffic.
constexpr float kWalkSpeed = 4, kTurnSpeed = 720, kGravity = 20, kGroundPress = 2;
constexpr float kSafeDistance = 8, kAcceleration = 6;
constexpr float kLaneHalfWidth = 2, kCharacterGap = 4, kBraking = 8, kStandingHeight = 1;

std::vector<Vector3> LoopPoints(int loop) {
    const float half = 60.0f + 25.0f * static_cast<float>(loop);
    return {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
}

// Slow and fast vehicles mixed, so queues form behind the slow ones.
float VehicleSpeed(int index) {
    return 8.0f + static_cast<float>((index * 7) % 9);
}

float StartAlong(int loop, int index) {
    const float length = 8 * (60.0f + 25.0f * static_cast<float>(loop));
    return length * static_cast<float>(index) / kVehiclesPerLoop;
}

void Box(Engine::Runtime& runtime, Vector3 centre, Vector3 size) {
    SceneObject* box = runtime.CreateObject("Wall");
    box->transform.SetPosition(centre);
    box->AddComponent<Engine::BoxCollider>()->SetSize(size);
}

// What both sides share: the arena the heroes walk in, the heroes' movers and the camera.
struct Arena {
    Engine::Runtime runtime;
    std::vector<Engine::CharacterMover*> movers;
    SceneObject* camera = nullptr;

    Arena() {
        Box(runtime, {0, -0.5f, 0}, {100, 1, 100});
        Box(runtime, {0, 2, 20.5f}, {42, 4, 1});
        Box(runtime, {20.5f, 2, 0}, {1, 4, 42});
        Box(runtime, {0, 2, -20.5f}, {42, 4, 1});
        Box(runtime, {-20.5f, 2, 0}, {1, 4, 42});
        camera = runtime.CreateObject("Camera");
        camera->transform.SetPosition({0, 3, -18});
        camera->AddComponent<Engine::Camera>();
        for (int i = 0; i < 3; ++i) {
            SceneObject* hero = runtime.CreateObject("Hero" + std::to_string(i));
            hero->transform.SetPosition({-8.0f + 8.0f * static_cast<float>(i), 0.01f, -10});
            auto* mover = hero->AddComponent<Engine::CharacterMover>();
            mover->SetCenter({0, 1, 0});
            movers.push_back(mover);
        }
    }
    Vector3 Feet(size_t hero) const { return movers[hero]->GetTransform().Position(); }
};

// ---- ours ----------------------------------------------------------------------------------

struct OurFrame : Arena {
    std::vector<Platform::Traffic::TrafficVehicle*> vehicles;

    OurFrame() {
        SceneObject* canvas = runtime.CreateObject("Controls");
        canvas->AddComponent<Engine::Canvas>();
        SceneObject* stick = runtime.CreateObject("Joystick", canvas);
        stick->AddComponent<Engine::InterfaceRect>()->Place({0, 0}, {250, 250}, {300, 300});
        stick->AddComponent<Platform::Touch::TouchStick>();
        for (Engine::CharacterMover* mover : movers) {
            mover->GetSceneObject().AddComponent<Platform::Movement::MovementController>();
            mover->GetSceneObject().AddComponent<Platform::Movement::MoveBehaviour>();
        }
        runtime.Step(kFrame);
        // After the first frame, as the raw frame's component joins its runtime.
        for (int l = 0; l < kLoops; ++l)
            AddLoop(l);
        std::string error;
        if (!runtime.Service<Platform::Touch::TouchControls>().BeginAutomatedHold(
                "Joystick", Engine::Vector2{0.3f, 1}, error)) {
            std::fprintf(stderr, "stand-ins: %s\n", error.c_str());
            std::exit(1);
        }
    }

    void AddLoop(int l) {
        runtime.Construct([&] {
            auto* loop =
                runtime.CreateObject("Loop")->AddComponent<Platform::Traffic::TrafficLoop>();
            loop->SetPoints(LoopPoints(l));
            for (int i = 0; i < kVehiclesPerLoop; ++i) {
                SceneObject* car = runtime.CreateObject("Car");
                car->transform.SetPosition(loop->Road().PointAt(StartAlong(l, i)));
                auto* vehicle = car->AddComponent<Platform::Traffic::TrafficVehicle>();
                vehicle->loop = loop;
                vehicle->speed = VehicleSpeed(i);
                vehicles.push_back(vehicle);
            }
        });
    }
    Vector3 VehicleAt(size_t i) const { return vehicles[i]->GetTransform().Position(); }
};

// ---- raw -----------------------------------------------------------------------------------

struct BareLoop {
    std::vector<Vector3> points;
    std::vector<float> starts;
    float length = 0;
    std::vector<float> along, speed, cruise;
    std::vector<size_t> order;
    std::vector<float> characters;
};

float Wrap(const BareLoop& loop, float d) {
    const float w = std::fmod(d, loop.length);
    return w < 0 ? w + loop.length : w;
}

size_t Segment(const BareLoop& loop, float d) {
    size_t i = 0;
    while (i + 1 < loop.starts.size() && loop.starts[i + 1] <= d)
        ++i;
    return i;
}

// The distance along the loop of its point nearest to `p`, and that point.
float NearestAlong(const BareLoop& loop, const Vector3& p, Vector3& nearest) {
    float best = 0, bestSquared = INFINITY;
    for (size_t i = 0; i < loop.points.size(); ++i) {
        const Vector3& a = loop.points[i];
        const Vector3 ab = loop.points[(i + 1) % loop.points.size()] - a;
        const float squared = ab.SqrMagnitude();
        const float t = std::clamp(Vector3::Dot(p - a, ab) / squared, 0.0f, 1.0f);
        const Vector3 q = a + ab * t;
        if (const float away = (q - p).SqrMagnitude(); away < bestSquared) {
            bestSquared = away;
            best = loop.starts[i] + t * std::sqrt(squared);
            nearest = q;
        }
    }
    return Wrap(loop, best);
}

// The raw frame: the character-mover calls the heroes' controllers make, and the vehicles'
// loop arithmetic, with none of our components around them.
struct RawFrameComponent : Engine::Component {
    std::vector<Engine::CharacterMover*> movers;
    std::vector<float> verticalSpeed;
    std::vector<char> grounded;
    SceneObject* camera = nullptr;
    std::vector<BareLoop> loops;
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;

    void Update() override {
        const float dt = GetRuntime().GetTime().deltaTime;
        MoveHeroes(dt);
        DriveVehicles(dt);
    }

    void MoveHeroes(float dt) {
        const Vector3 forward =
            Vector3{camera->transform.Forward().x, 0, camera->transform.Forward().z}.Normalized();
        const Vector3 right =
            Vector3{camera->transform.Right().x, 0, camera->transform.Right().z}.Normalized();
        const Vector3 direction = forward * kStick.y + right * kStick.x;
        for (size_t h = 0; h < movers.size(); ++h) {
            Engine::CharacterMover& mover = *movers[h];
            verticalSpeed[h] = grounded[h] ? -kGroundPress : verticalSpeed[h] - kGravity * dt;
            const Vector3 wanted = (direction * kWalkSpeed + Vector3::Up() * verticalSpeed[h]) * dt;
            mover.Move(wanted);
            const float achieved = mover.Velocity().y * dt;
            grounded[h] = wanted.y < 0 && achieved > wanted.y + 1e-4f;
            Engine::Transform& transform = mover.GetTransform();
            transform.SetRotation(Quaternion::RotateTowards(
                transform.Rotation(), Quaternion::LookRotation(direction.Normalized()),
                kTurnSpeed * dt));
        }
    }

    // The characters standing in the loop's lane, by their distance along it.
    void FindCharacters(BareLoop& loop) {
        loop.characters.clear();
        for (const Engine::CharacterMover* mover : movers) {
            const Vector3 centre = mover->GetTransform().Position() + mover->Center();
            const float feet = centre.y - mover->Height() * 0.5f;
            Vector3 road;
            const float along = NearestAlong(loop, centre, road);
            if (std::hypot(centre.x - road.x, centre.z - road.z) <= kLaneHalfWidth &&
                feet <= road.y + kStandingHeight && centre.y >= road.y - kStandingHeight)
                loop.characters.push_back(along);
        }
    }

    void DriveVehicles(float dt) {
        size_t first = 0;
        for (BareLoop& loop : loops) {
            FindCharacters(loop);
            std::iota(loop.order.begin(), loop.order.end(), size_t{0});
            std::sort(loop.order.begin(), loop.order.end(),
                      [&](size_t a, size_t b) { return loop.along[a] < loop.along[b]; });
            const size_t count = loop.order.size();
            for (size_t k = 0; k < count; ++k) {
                const size_t v = loop.order[k];
                float room =
                    std::max(Wrap(loop, loop.along[loop.order[(k + 1) % count]] - loop.along[v]) -
                                 kSafeDistance,
                             0.0f);
                float clear = INFINITY;
                for (float character : loop.characters)
                    clear = std::min(clear, Wrap(loop, character - loop.along[v]) - kCharacterGap);
                loop.speed[v] = std::min(loop.speed[v] + kAcceleration * dt, loop.cruise[v]);
                if (clear < INFINITY) {
                    clear = std::max(clear, 0.0f);
                    loop.speed[v] = std::min(loop.speed[v], std::sqrt(2 * kBraking * clear));
                    room = std::min(room, clear);
                }
                float travel = loop.speed[v] * dt;
                if (travel > room) {
                    travel = room;
                    loop.speed[v] = room / dt;
                }
                const float d = Wrap(loop, loop.along[v] + travel);
                loop.along[v] = d;
                const size_t s = Segment(loop, d);
                const Vector3& a = loop.points[s];
                const Vector3& b = loop.points[(s + 1) % loop.points.size()];
                const float segment = Vector3::Distance(a, b);
                positions[first + v] = Vector3::LerpUnclamped(a, b, (d - loop.starts[s]) / segment);
                rotations[first + v] = Quaternion::LookRotation((b - a).Normalized());
            }
            first += count;
        }
    }
};

struct RawFrame : Arena {
    RawFrameComponent* frame = nullptr;

    RawFrame() {
        // The same first frame as ours, in which our stick is not held yet.
        runtime.Step(kFrame);
        frame = runtime.CreateObject("RawFrame")->AddComponent<RawFrameComponent>();
        frame->movers = movers;
        frame->verticalSpeed.assign(movers.size(), 0);
        frame->grounded.assign(movers.size(), 0);
        frame->camera = camera;
        for (int l = 0; l < kLoops; ++l) {
            BareLoop loop;
            loop.points = LoopPoints(l);
            for (size_t i = 0; i < loop.points.size(); ++i) {
                loop.starts.push_back(loop.length);
                loop.length +=
                    Vector3::Distance(loop.points[i], loop.points[(i + 1) % loop.points.size()]);
            }
            for (int i = 0; i < kVehiclesPerLoop; ++i) {
                loop.along.push_back(StartAlong(l, i));
                loop.cruise.push_back(VehicleSpeed(i));
                loop.speed.push_back(VehicleSpeed(i));
            }
            loop.order.resize(kVehiclesPerLoop);
            frame->loops.push_back(std::move(loop));
        }
        frame->positions.resize(kLoops * kVehiclesPerLoop);
        frame->rotations.resize(kLoops * kVehiclesPerLoop);
    }
};

// ---- both ----------------------------------------------------------------------------------

struct Frames {
    OurFrame ours;
    RawFrame raw;

    // Both sides walk and drive the same frames from the same start and must end in the same
    // places, or the comparison would be of different work.
    Frames() {
        for (int frame = 0; frame < kCheckFrames; ++frame) {
            ours.runtime.Step(kFrame);
            raw.runtime.Step(kFrame);
        }
        float heroes = 0, vehicles = 0;
        for (size_t h = 0; h < ours.movers.size(); ++h)
            heroes = std::max(heroes, Vector3::Distance(ours.Feet(h), raw.Feet(h)));
        for (size_t v = 0; v < ours.vehicles.size(); ++v)
            vehicles =
                std::max(vehicles, Vector3::Distance(ours.VehicleAt(v), raw.frame->positions[v]));
        std::printf(
            "stand-ins: %d frames; heroes apart by %.2g m, vehicles by %.2g m; hero 0 at "
            "%.1f, %.1f\n",
            kCheckFrames, heroes, vehicles, ours.Feet(0).x, ours.Feet(0).z);
        if (!(heroes < 0.01f && vehicles < 0.01f)) {
            std::fprintf(stderr, "stand-ins: our frame and the raw one differ\n");
            std::exit(1);
        }
    }
};

Frames& Both() {
    static Frames frames;
    return frames;
}

void StandInsOurs(benchmark::State& state) {
    Engine::Runtime& runtime = Both().ours.runtime;
    for (auto _ : state)
        runtime.Step(kFrame);
}

void StandInsRaw(benchmark::State& state) {
    Engine::Runtime& runtime = Both().raw.runtime;
    for (auto _ : state)
        runtime.Step(kFrame);
}

}  // namespace

BENCHMARK(StandInsOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(StandInsRaw)->Unit(benchmark::kMicrosecond);

}  // namespace Bench

int main(int argc, char** argv) {
    return Bench::RunWithRatios(
        argc, argv,
        {{"3 hero controllers + 100 vehicles, one frame", "StandInsOurs", "StandInsRaw", 1.3}});
}
