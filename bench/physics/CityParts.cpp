/*
 * Turns the plain city data into colliders in a runtime, boxes for a navigation bake, and a Detour
 * crowd with its targets requested. The first two both take the ground and then the buildings from
 * City(), so physics and navigation see the same boxes. RawCrowd needs a finished mesh, which must
 * outlive the crowd because Detour keeps a pointer to it.
 */
#include "bench/physics/CityParts.h"

#include <cstring>

#include "engine/physics/Physics.h"

namespace Bench {

void AddBuildings(Engine::Runtime& runtime) {
    auto add = [&](const Building& b) {
        Engine::SceneObject* object = runtime.CreateObject("Building");
        object->transform.SetPosition(b.center);
        object->SetLayer(CityLayout::kBuildingLayer);
        object->AddComponent<Engine::BoxCollider>(b.size);
    };
    add(City().ground);
    for (const Building& building : City().buildings)
        add(building);
}

Engine::NavigationInternal::NavigationGeometry BuildingGeometry() {
    Engine::NavigationInternal::NavigationGeometry geometry;
    auto add = [&](const Building& b) {
        Engine::ColliderGeometry box;
        box.dimensions.shape = Engine::ColliderShape::Box;
        // Half of the full size that AddBuildings hands to its collider: a footprint of 5 m
        // becomes 2.5.
        box.dimensions.halfExtents = b.size * 0.5f;
        box.center = b.center;
        geometry.Add(box);
    };
    add(City().ground);
    for (const Building& building : City().buildings)
        add(building);
    return geometry;
}

Engine::NavigationInternal::CrowdPtr RawCrowd(dtNavMesh& mesh, int capacity,
                                              const std::vector<Engine::Vector3>& starts,
                                              const std::vector<Engine::Vector3>& goals) {
    Engine::NavigationInternal::CrowdPtr crowd(dtAllocCrowd());
    crowd->init(capacity, 2.0f, &mesh);
    // The parameters our agents use by default.
    dtCrowdAgentParams params;
    // Fields not set below stay zero, among them the query filter type, which matches the
    // getFilter(0) used for the goals.
    std::memset(&params, 0, sizeof(params));
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = params.radius * 12;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2;
    const float reach[3] = {5, 5, 5};
    // The loop runs over starts, so goals must be at least as long.
    for (size_t i = 0; i < starts.size(); ++i) {
        const float start[3] = {starts[i].x, starts[i].y, starts[i].z};
        const float goal[3] = {goals[i].x, goals[i].y, goals[i].z};
        const int index = crowd->addAgent(start, &params);
        dtPolyRef polygon = 0;
        float target[3];
        crowd->getNavMeshQuery()->findNearestPoly(goal, reach, crowd->getFilter(0), &polygon,
                                                  target);
        // With no polygon within 5 m of the goal on each axis, polygon stays 0 and Detour refuses
        // the request, leaving the agent without a target.
        crowd->requestMoveTarget(index, polygon, target);
    }
    return crowd;
}

}  // namespace Bench
