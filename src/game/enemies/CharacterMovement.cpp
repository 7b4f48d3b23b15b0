#include "src/game/enemies/CharacterMovement.h"

#include <cmath>
#include <random>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationMesh.h"

namespace {

// Rejection sampling in the unit cube keeps the draw uniform over the ball's volume.
Engine::Vector3 InsideUnitSphere(std::mt19937& random) {
    std::uniform_real_distribution<float> axis(-1, 1);
    for (;;) {
        const Engine::Vector3 point{axis(random), axis(random), axis(random)};
        if (point.SqrMagnitude() <= 1) return point;
    }
}

// The agent brakes to rest a hair outside its stopping distance (its remaining distance reads
// a few millimetres over it); without the slack an arrived civilian would stand for good.
constexpr float kArrivalSlack = 0.1f;

}  // namespace

void CharacterMovement::Start() {
    agent = GetComponent<Engine::NavigationAgent>();
    animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    if (animator) animator->BindEvent("StartRunning", this, [this] { StartRunning(); });
    Trigger("Walk");
    if (!agent) return;
    agent->SetSpeed(speed);
    agent->SetDestination(RandomNavmeshLocation());
}

void CharacterMovement::Update() {
    if (!agent || !agent->IsOnNavigationMesh()) return;
    if (agent->RemainingDistance() <= agent->StoppingDistance() + kArrivalSlack)
        agent->SetDestination(RandomNavmeshLocation());
}

Engine::Vector3 CharacterMovement::RandomNavmeshLocation() {
    std::mt19937& random = GetRuntime().Service<Engine::RandomSource>().Generator("civilians");
    const Engine::Vector3 drawn = GetTransform().Position() + InsideUnitSphere(random) * walkRadius;
    const auto walkable =
        GetRuntime().Service<Engine::NavigationMesh>().FindNearestPoint(drawn, walkRadius);
    return walkable ? *walkable : Engine::Vector3::Zero();
}

void CharacterMovement::OnHit() {
    Trigger("HitReaction");
    if (agent) agent->SetSpeed(0);
}

void CharacterMovement::StartRunning() {
    Trigger("Run");
    if (agent) agent->SetSpeed(RunSpeed);
    Engine::Log::Info(" start Running ");
    CallLater(kRunSeconds, [this] { SlowDown(); });
}

void CharacterMovement::SlowDown() {
    if (agent) agent->SetSpeed(speed);
    Trigger("Walk");
    if (animator) animator->ResetTrigger("Run");
}

void CharacterMovement::Trigger(std::string_view name) {
    if (animator) animator->SetTrigger(name);
}
