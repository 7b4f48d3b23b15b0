#pragma once
// The agents of the navigation mesh, moved by a Detour crowd.
#include <vector>

#include "engine/navigation/internal/DetourHandles.h"

namespace Engine {
class NavigationAgent;
struct Vector3;
}  // namespace Engine

namespace Engine::NavigationInternal {

class NavigationCrowd {
  public:
    // A new crowd on `mesh` (null: none), with every registered agent placed where it stands.
    void Reset(dtNavMesh* mesh);
    void Register(NavigationAgent& agent);
    void Unregister(NavigationAgent& agent);

    // Moves every agent by `dt` seconds and their objects with them.
    void Update(float dt);

    // Sends the agent to the walkable point nearest `destination`; false when there is none
    // within reach of it.
    bool Send(NavigationAgent& agent, const Vector3& destination);
    void StopMoving(NavigationAgent& agent);
    void ApplyParameters(NavigationAgent& agent);

    const dtCrowdAgent* AgentOf(const NavigationAgent& agent) const;
    bool IsPlaced(const NavigationAgent& agent) const;
    float RemainingDistance(const NavigationAgent& agent) const;

  private:
    // The largest agent radius the crowd plans for (Detour sizes its neighbour search by it).
    static constexpr float kMaxAgentRadius = 2.0f;
    // How far from a requested destination its walkable stand-in may lie, in each axis.
    static constexpr float kDestinationReach = 5.0f;
    // Agents slow down as they near the end of their path and would creep on for ever; this
    // close counts as arrived even with a stopping distance of 0.
    static constexpr float kArrivalTolerance = 0.05f;

    static dtCrowdAgentParams ParamsOf(const NavigationAgent& agent);
    bool Snap(const Vector3& point, dtPolyRef& polygon, Vector3& snapped) const;
    void RequestMove(NavigationAgent& agent);
    void Rebuild(int capacity);
    void Place(NavigationAgent& agent);
    void Remove(NavigationAgent& agent);
    void FollowTeleport(NavigationAgent& agent);
    void AfterUpdate(NavigationAgent& agent, float dt);

    dtNavMesh* mesh_ = nullptr;
    CrowdPtr crowd_;
    int capacity_ = 64;
    std::vector<NavigationAgent*> agents_;
};

}  // namespace Engine::NavigationInternal
