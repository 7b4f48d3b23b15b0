#pragma once
// Owning pointers for Detour's objects, which are made and freed by Detour's own functions.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace Engine::NavigationInternal {

// The flag every walkable polygon carries; queries and agents look for it.
inline constexpr unsigned short kWalkableFlag = 1;

// Detour's polygon references have 22 bits for tile and polygon together (32-bit refs); every
// bake gives the tiles at most 14 of them and the polygons the rest.
inline constexpr int kReferenceBits = 22;
inline constexpr int kMaxTileBits = 14;

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct NavMeshQueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdFree {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, NavMeshQueryFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

}  // namespace Engine::NavigationInternal
