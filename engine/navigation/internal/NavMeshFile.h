#pragma once
// A baked navigation mesh as bytes, for the cache: the mesh's parameters and the Detour data of
// each tile, closed by a SHA-256 digest of everything before it so a damaged file is told from
// a good one before Detour reads any of it.
#include <string>
#include <string_view>

#include "engine/navigation/NavigationBakeSettings.h"
#include "engine/navigation/internal/DetourHandles.h"
#include "engine/navigation/internal/NavigationGeometry.h"

namespace Engine::NavigationInternal {

std::string SaveNavMesh(const dtNavMesh& mesh);

// The mesh the bytes hold; null when they are damaged or of another format, with the reason.
NavMeshPtr LoadNavMesh(std::string_view bytes, std::string& reason);

// Names the bake of `geometry` with `settings` (and this file format): 64 hex digits, the same
// exactly when the inputs are.
std::string BakeKey(const NavigationGeometry& geometry, const NavigationBakeSettings& settings);

}  // namespace Engine::NavigationInternal
