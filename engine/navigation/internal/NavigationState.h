#pragma once
// What NavigationMesh owns: the Detour mesh, a query for it, and the crowd on it. Declared in
// the order they must be freed in reverse: the crowd before the query before the mesh.
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/internal/DetourHandles.h"
#include "engine/navigation/internal/NavMeshCache.h"
#include "engine/navigation/internal/NavigationCrowd.h"

namespace Engine {

struct NavigationMesh::State {
    NavigationInternal::NavMeshCache cache;
    NavigationInternal::NavMeshPtr mesh;
    NavigationInternal::NavMeshQueryPtr query;
    NavigationInternal::NavigationCrowd crowd;
};

}  // namespace Engine
