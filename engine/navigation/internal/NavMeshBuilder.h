#pragma once
// Recast's bake: geometry in, a tiled Detour navigation mesh out.
#include "engine/navigation/NavigationBakeSettings.h"
#include "engine/navigation/internal/DetourHandles.h"
#include "engine/navigation/internal/NavigationGeometry.h"

namespace Engine::NavigationInternal {

// Null when there is nothing walkable in the geometry.
NavMeshPtr BuildNavMesh(const NavigationGeometry& geometry, const NavigationBakeSettings& settings);

}  // namespace Engine::NavigationInternal
