/*
 * Keeps scene agents and the slots of a Detour crowd in step. Each frame, agents whose transform
 * was changed elsewhere are placed anew, the crowd is stepped, and positions and headings are
 * copied back to the objects. A slot index of -1 means the agent is in no crowd. Destination and
 * travel state live in the agents, so a crowd can be thrown away and rebuilt without losing their
 * trips. The mesh and the agents are borrowed pointers: the mesh must stay alive until Reset
 * replaces it, and an agent until it is unregistered.
 */
#include "engine/navigation/internal/NavigationCrowd.h"

#include <algorithm>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationAgent.h"

namespace Engine::NavigationInternal {
namespace {

Vector3 ToVector(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}

// Detour takes points as arrays of three floats.
struct Point {
    explicit Point(const Vector3& v) : xyz{v.x, v.y, v.z} {}
    float xyz[3];
};

// How far the agent slides once it stops wanting to move: Detour then brakes it at its
// acceleration. Stopping this much early brings it to rest at its stopping distance.
float BrakingDistance(const dtCrowdAgent& agent) {
    // Distance is v² / 2a on the ground plane: at speed 4 with acceleration 8 it is 16 / 16 = 1.
    // Without acceleration it counts as 0 instead of dividing by zero.
    const float speed2 = agent.vel[0] * agent.vel[0] + agent.vel[2] * agent.vel[2];
    const float acceleration = agent.params.maxAcceleration;
    return acceleration > 0 ? speed2 / (2 * acceleration) : 0.0f;
}

}  // namespace

dtCrowdAgentParams NavigationCrowd::ParamsOf(const NavigationAgent& agent) {
    dtCrowdAgentParams p;
    // Fields not set below must be zero: among them is the query filter index, and Snap searches
    // with filter 0 too.
    std::memset(&p, 0, sizeof(p));
    // The crowd is set up for agents up to this radius, so a wider one is steered as if it had the
    // limit.
    p.radius = std::min(agent.radius_, kMaxAgentRadius);
    p.height = agent.height_;
    p.maxAcceleration = agent.acceleration_;
    p.maxSpeed = agent.speed_;
    // Detour's sample values: look for neighbours within 12 radii, shorten paths over 30.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2;
    return p;
}

void NavigationCrowd::Reset(dtNavMesh* mesh) {
    mesh_ = mesh;
    Rebuild(capacity_);
}

void NavigationCrowd::Rebuild(int capacity) {
    // The old slots die with the old crowd. Place skips agents whose index is not negative, so
    // they must be cleared before anyone is placed again.
    for (NavigationAgent* agent : agents_)
        agent->slot_.index = -1;
    crowd_.reset();
    capacity_ = capacity;
    if (!mesh_) return;
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity_, kMaxAgentRadius, mesh_)) {
        Log::Error("The navigation crowd could not be set up; agents will not move");
        crowd_.reset();
        return;
    }
    // Place may find this crowd full and call Rebuild again with twice the capacity. The inner
    // call places everyone, and the rest of this loop then passes over agents that already have a
    // slot.
    for (NavigationAgent* agent : agents_)
        Place(*agent);
}

void NavigationCrowd::Register(NavigationAgent& agent) {
    // The agent joins the list first, so that a rebuild triggered by Place includes it.
    agents_.push_back(&agent);
    Place(agent);
}

void NavigationCrowd::Unregister(NavigationAgent& agent) {
    Remove(agent);
    std::erase(agents_, &agent);
}

void NavigationCrowd::Place(NavigationAgent& agent) {
    if (!crowd_ || agent.slot_.index >= 0) return;
    const Vector3 position = agent.GetTransform().Position();
    const dtCrowdAgentParams params = ParamsOf(agent);
    const int index = crowd_->addAgent(Point(position).xyz, &params);
    if (index < 0) {
        Rebuild(capacity_ * 2);  // full: a crowd twice the size, everyone placed again
        return;
    }
    agent.slot_.index = index;
    // The object's own position is kept, not the point on the mesh that Detour chose, because
    // FollowTeleport compares it with the transform.
    agent.placedAt_ = position;
    // Picks up a trip that was under way before a rebuild or teleport.
    if (agent.travelling_) RequestMove(agent);
}

void NavigationCrowd::Remove(NavigationAgent& agent) {
    if (crowd_ && agent.slot_.index >= 0) crowd_->removeAgent(agent.slot_.index);
    agent.slot_.index = -1;
}

bool NavigationCrowd::Snap(const Vector3& point, dtPolyRef& polygon, Vector3& snapped) const {
    const float reach[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
    float nearest[3];
    // findNearestPoly also reports success when no polygon is in reach and leaves the reference at
    // 0, so both are tested below.
    polygon = 0;
    const dtStatus status = crowd_->getNavMeshQuery()->findNearestPoly(
        Point(point).xyz, reach, crowd_->getFilter(0), &polygon, nearest);
    snapped = ToVector(nearest);
    return dtStatusSucceed(status) && polygon != 0;
}

void NavigationCrowd::RequestMove(NavigationAgent& agent) {
    dtPolyRef polygon = 0;
    Vector3 target;
    if (Snap(agent.destination_, polygon, target))
        crowd_->requestMoveTarget(agent.slot_.index, polygon, Point(target).xyz);
}

bool NavigationCrowd::Send(NavigationAgent& agent, const Vector3& destination) {
    dtPolyRef polygon = 0;
    Vector3 target;
    // IsPlaced comes first because Snap uses the crowd without checking that there is one.
    if (!IsPlaced(agent) || !Snap(destination, polygon, target)) return false;
    // The point on the mesh is stored, not the one asked for, so the remaining distance can shrink
    // to zero.
    agent.destination_ = target;
    agent.hasDestination_ = agent.travelling_ = true;
    crowd_->requestMoveTarget(agent.slot_.index, polygon, Point(target).xyz);
    return true;
}

void NavigationCrowd::StopMoving(NavigationAgent& agent) {
    if (IsPlaced(agent)) crowd_->resetMoveTarget(agent.slot_.index);
}

void NavigationCrowd::ApplyParameters(NavigationAgent& agent) {
    if (IsPlaced(agent)) {
        const dtCrowdAgentParams params = ParamsOf(agent);
        crowd_->updateAgentParameters(agent.slot_.index, &params);
    }
}

const dtCrowdAgent* NavigationCrowd::AgentOf(const NavigationAgent& agent) const {
    return crowd_ && agent.slot_.index >= 0 ? crowd_->getAgent(agent.slot_.index) : nullptr;
}

bool NavigationCrowd::IsPlaced(const NavigationAgent& agent) const {
    const dtCrowdAgent* placed = AgentOf(agent);
    // An agent added away from the mesh holds a slot but is in the invalid state, so it does not
    // count as placed.
    return placed && placed->active && placed->state != DT_CROWDAGENT_STATE_INVALID;
}

float NavigationCrowd::RemainingDistance(const NavigationAgent& agent) const {
    const dtCrowdAgent* placed = AgentOf(agent);
    if (!placed) return Vector3::Distance(agent.GetTransform().Position(), agent.destination_);
    Vector3 from = ToVector(placed->npos);
    // Until Detour has a valid path with corners, the straight line to the destination stands in
    // for it.
    if (!agent.travelling_ || placed->targetState != DT_CROWDAGENT_TARGET_VALID ||
        placed->ncorners == 0)
        return Vector3::Distance(from, agent.destination_);
    // Along the corners of the path ahead; past the last one known, straight on.
    float total = 0;
    // Each corner takes three floats. From (0,0,0) over (3,0,0) to (3,0,4) the sum is 3 + 4 = 7,
    // which is final if the last corner is flagged as the end of the path.
    for (int i = 0; i < placed->ncorners; ++i) {
        const Vector3 corner = ToVector(&placed->cornerVerts[i * 3]);
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    if (!(placed->cornerFlags[placed->ncorners - 1] & DT_STRAIGHTPATH_END))
        total += Vector3::Distance(from, agent.destination_);
    return total;
}

void NavigationCrowd::FollowTeleport(NavigationAgent& agent) {
    // Exact equality works because placedAt_ is read from the same transform after each move made
    // here, so a difference means something else moved the object.
    if (agent.GetTransform().Position() == agent.placedAt_) return;
    Remove(agent);
    Place(agent);
}

void NavigationCrowd::Update(float dt) {
    if (!crowd_) return;
    // This must precede the step: otherwise AfterUpdate would pull a teleported object back to
    // where the crowd last had it.
    for (size_t i = 0; i < agents_.size(); ++i)
        FollowTeleport(*agents_[i]);
    crowd_->update(dt, nullptr);
    for (NavigationAgent* agent : agents_)
        AfterUpdate(*agent, dt);
}

void NavigationCrowd::AfterUpdate(NavigationAgent& agent, float dt) {
    if (!IsPlaced(agent)) return;
    const dtCrowdAgent& placed = *crowd_->getAgent(agent.slot_.index);
    Transform& transform = agent.GetTransform();
    transform.SetPosition(ToVector(placed.npos));
    // Read back from the transform instead of copied from npos, so a value changed slightly on the
    // way through it is not taken for a teleport.
    agent.placedAt_ = transform.Position();
    const Vector3 heading(placed.vel[0], 0, placed.vel[2]);
    // The squared speed is tested, so below 0.1 units per second the object keeps its rotation and
    // does not twitch with tiny velocities.
    if (heading.SqrMagnitude() > 0.01f) {
        transform.SetRotation(Quaternion::RotateTowards(
            transform.Rotation(), Quaternion::LookRotation(heading), agent.angularSpeed_ * dt));
    }
    // With a stopping distance of 0 and a braking distance of 1, the trip ends at 1.05 from the
    // destination and the agent glides the rest.
    if (agent.travelling_ &&
        RemainingDistance(agent) <=
            std::max(agent.stoppingDistance_, kArrivalTolerance) + BrakingDistance(placed)) {
        crowd_->resetMoveTarget(agent.slot_.index);
        agent.travelling_ = false;
    }
}

}  // namespace Engine::NavigationInternal
