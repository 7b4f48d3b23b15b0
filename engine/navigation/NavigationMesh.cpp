/*
 * Bakes the scene's static colliders into a navigation mesh and keeps the mesh, the query over it
 * and the crowd in step with one another. Bake collects the geometry, obtains a mesh from the
 * cache and then sets up the query and the crowd on it, in that order. The constructor ties Bake
 * to scene changes and Tick to the update phase, while FindNearestPoint answers from the query
 * alone.
 */
#include "engine/navigation/NavigationMesh.h"

#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/navigation/internal/NavigationState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
using namespace NavigationInternal;

namespace {

// Search nodes for queries on the mesh; Detour's samples use 2048.
constexpr int kQueryNodes = 2048;

}  // namespace

NavigationMesh::NavigationMesh(Runtime& runtime)
    : runtime_(runtime), state_(std::make_unique<State>()) {
    sceneLoaded_ = runtime.Scenes().onActiveSceneChanged.Add(
        [this](const std::string&, const std::string&) { Bake(); });
    runtime.AddPhaseHook(FramePhase::Update, kEngineService, [this] { Tick(); });
}

NavigationMesh::~NavigationMesh() {
    // The callback captures this, so it has to be removed before the object is gone.
    runtime_.Scenes().onActiveSceneChanged.Remove(sceneLoaded_);
}

bool NavigationMesh::SettingsUsable() const {
    const NavigationBakeSettings& s = settings;
    // A NaN setting fails here too, because every ordered comparison with NaN is false. The
    // builder divides by both cell sizes and by the tile size, so zero must not get past this
    // test.
    return s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 &&
           s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90 &&
           s.tileSize >= 8 && s.tileSize <= 4096;
}

bool NavigationMesh::Bake() {
    // Returns before anything is touched, so an earlier mesh stays in use with its query and
    // crowd.
    if (!SettingsUsable()) {
        Log::Error(
            "The navigation bake settings are out of range (sizes must be positive, the "
            "slope under 90 degrees, tiles 8 to 4096 cells); nothing was baked");
        return false;
    }
    NavigationGeometry geometry;
    // Without a physics world the geometry simply stays empty, and the bake carries on with that.
    if (PhysicsWorld* physics = runtime_.FindService<PhysicsWorld>()) {
        physics->ForEachStaticCollider([&](const Collider& collider) {
            if (LayerBit(collider.GetSceneObject().Layer()) & settings.layers)
                geometry.Add(collider.WorldGeometry());
        });
    }
    NavMeshPtr mesh = state_->cache.Obtain(geometry, settings, cacheFolder);
    // The crowd and the query point into the old mesh: they go first.
    state_->crowd.Reset(nullptr);
    state_->query.reset();
    state_->mesh = std::move(mesh);
    if (!state_->mesh) {
        Log::Info("Navigation: no walkable static geometry to bake; there is no navigation mesh");
        return false;
    }
    state_->query.reset(dtAllocNavMeshQuery());
    if (!state_->query || dtStatusFailed(state_->query->init(state_->mesh.get(), kQueryNodes))) {
        Log::Error("The navigation mesh query could not be set up; there is no navigation mesh");
        // The mesh is dropped along with the query, so IsBaked does not report a mesh that
        // FindNearestPoint cannot search. The crowd was already reset to null above.
        state_->query.reset();
        state_->mesh.reset();
        return false;
    }
    state_->crowd.Reset(state_->mesh.get());
    return true;
}

bool NavigationMesh::IsBaked() const {
    return state_->mesh != nullptr;
}

std::optional<Vector3> NavigationMesh::FindNearestPoint(const Vector3& point, float radius) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) ||
        !std::isfinite(radius) || radius < 0) {
        Log::Error(
            "A nearest walkable point was asked with a negative radius or a value that is "
            "not a number; there is none");
        return std::nullopt;
    }
    if (!state_->query) return std::nullopt;
    const float center[3] = {point.x, point.y, point.z};
    const float reach[3] = {radius, radius, radius};
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkableFlag);
    dtPolyRef polygon = 0;
    float nearest[3];
    // Detour reports success even when no polygon lies in the box and then leaves the reference at
    // 0, so both have to be tested before nearest is read.
    if (dtStatusFailed(state_->query->findNearestPoly(center, reach, &filter, &polygon, nearest)) ||
        polygon == 0)
        return std::nullopt;
    const Vector3 found(nearest[0], nearest[1], nearest[2]);
    // Detour searches a box; the radius describes a sphere.
    if (Vector3::Distance(found, point) > radius) return std::nullopt;
    return found;
}

void NavigationMesh::Tick() {
    const float dt = runtime_.GetTime().deltaTime;
    // A frame with a zero deltaTime leaves the crowd as it is.
    if (dt > 0) state_->crowd.Update(dt);
}

}  // namespace Engine
