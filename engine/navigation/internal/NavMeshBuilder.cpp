/*
 * Turns triangle geometry into a tiled Detour mesh by running Recast's pipeline once for each
 * tile. BuildNavMesh works out the bounds and the tile grid, divides the reference bits between
 * tiles and polygons, and adds the data that TileBuilder returns. A tile passes from triangles
 * through a solid and a compact heightfield, regions, contours and polygons to a detail mesh, each
 * stage built on earlier ones. A stage that fails or comes out empty ends that tile with null, and
 * the mesh is made without it.
 */
#include "engine/navigation/internal/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

namespace Engine::NavigationInternal {
namespace {

// This and the deleters below let unique_ptr call Recast's own free functions, so each early
// return in TileBuilder::Build releases the stages made so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Detour polygons index their vertices with 16 bits.
constexpr int kMaxTileVertices = 0xffff;

rcConfig BaseConfig(const NavigationBakeSettings& s) {
    rcConfig c;
    std::memset(&c, 0, sizeof(c));
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    // Recast's recommended values: edges up to 12 m, 1.3 cells of simplification, islands
    // smaller than 8 x 8 cells dropped and regions under 20 x 20 cells merged.
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileSize;
    // Each tile is voxelised with a margin around it, so that erosion and regions at its edge take
    // the neighbouring ground into account. With the default settings the border is 2 + 3 = 5
    // cells and the grid is 128 + 2 * 5 = 138 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.height = c.tileSize + 2 * c.borderSize;
    // Unlike the voxel counts above, these two are in metres: a sample every 1.8 m and an error of
    // 0.2 m with the default cell sizes.
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch;
    return c;
}

// Where each triangle lies on the ground plane, to find the ones over a tile quickly.
struct TriangleBounds {
    float minX, minZ, maxX, maxZ;
};

std::vector<TriangleBounds> BoundsOf(const NavigationGeometry& g) {
    std::vector<TriangleBounds> bounds(g.TriangleCount());
    for (int t = 0; t < g.TriangleCount(); ++t) {
        TriangleBounds& b = bounds[t];
        // Starts inside out, so the first vertex sets all four limits.
        b = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            // Triangles hold three vertex indices each and vertices three floats each, hence both
            // factors of three. Only v[0] and v[2] are used, because y is the height.
            const float* v = &g.vertices[g.triangles[t * 3 + k] * 3];
            b.minX = std::min(b.minX, v[0]);
            b.maxX = std::max(b.maxX, v[0]);
            b.minZ = std::min(b.minZ, v[2]);
            b.maxZ = std::max(b.maxZ, v[2]);
        }
    }
    return bounds;
}

// Builds one tile per call to Build. The geometry and settings are held by reference and must
// outlive the builder, while the base configuration and the triangle bounds are worked out once
// and reused for each tile.
class TileBuilder {
  public:
    TileBuilder(const NavigationGeometry& geometry, const NavigationBakeSettings& settings,
                const float* bmin, const float* bmax)
        : geometry_(geometry),
          settings_(settings),
          base_(BaseConfig(settings)),
          bounds_(BoundsOf(geometry)) {
        rcVcopy(bmin_, bmin);
        rcVcopy(bmax_, bmax);
    }

    // Detour tile data for tile (x, y), to be owned by the mesh; null when nothing is walkable.
    unsigned char* Build(int x, int y, int& size);

  private:
    std::vector<int> TrianglesIn(const rcConfig& c) const;
    bool Rasterize(rcConfig& c, rcHeightfield& solid);

    const NavigationGeometry& geometry_;
    const NavigationBakeSettings& settings_;
    rcConfig base_;
    std::vector<TriangleBounds> bounds_;
    float bmin_[3], bmax_[3];
    // False switches off Recast's logging and timers.
    rcContext context_{false};
};

std::vector<int> TileBuilder::TrianglesIn(const rcConfig& c) const {
    std::vector<int> indices;
    for (int t = 0; t < geometry_.TriangleCount(); ++t) {
        const TriangleBounds& b = bounds_[t];
        // The box of c includes the border, so triangles just outside the tile are taken as well,
        // and one that merely touches the edge counts as inside. Comparing boxes can let through a
        // triangle that misses the tile; rasterizing clips it away.
        if (b.maxX < c.bmin[0] || b.minX > c.bmax[0] || b.maxZ < c.bmin[2] || b.minZ > c.bmax[2])
            continue;
        indices.insert(indices.end(), geometry_.triangles.begin() + t * 3,
                       geometry_.triangles.begin() + t * 3 + 3);
    }
    return indices;
}

bool TileBuilder::Rasterize(rcConfig& c, rcHeightfield& solid) {
    std::vector<int> triangles = TrianglesIn(c);
    const int count = static_cast<int>(triangles.size() / 3);
    if (count == 0 ||
        !rcCreateHeightfield(&context_, solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return false;
    // Zero is Recast's unwalkable area. Marking changes only triangles within the slope limit, and
    // the steep ones are still rasterized, so that they stand as obstacles.
    std::vector<unsigned char> areas(count, 0);
    rcMarkWalkableTriangles(&context_, c.walkableSlopeAngle, geometry_.vertices.data(),
                            geometry_.VertexCount(), triangles.data(), count, areas.data());
    if (!rcRasterizeTriangles(&context_, geometry_.vertices.data(), geometry_.VertexCount(),
                              triangles.data(), areas.data(), count, solid, c.walkableClimb))
        return false;
    // Drop what agents cannot use: overhangs they would bump into, ledges, low ceilings.
    rcFilterLowHangingWalkableObstacles(&context_, c.walkableClimb, solid);
    // Must run after the filter above, which can make low obstacles walkable again and would undo
    // this one's work. This filter and the next only take walkability away.
    rcFilterLedgeSpans(&context_, c.walkableHeight, c.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&context_, c.walkableHeight, solid);
    return true;
}

unsigned char* TileBuilder::Build(int x, int y, int& size) {
    rcConfig c = base_;
    // With the default settings a tile is 38.4 m wide and its border 1.5 m, so tile x = 1 covers
    // 36.9 m to 78.3 m from bmin_[0]. The parameter y counts tiles along the z axis.
    const float tileWorld = c.tileSize * c.cs;
    const float border = c.borderSize * c.cs;
    c.bmin[0] = bmin_[0] + x * tileWorld - border;
    // Tiles divide only the ground plane; each one spans the full height of the geometry.
    c.bmin[1] = bmin_[1];
    c.bmin[2] = bmin_[2] + y * tileWorld - border;
    c.bmax[0] = bmin_[0] + (x + 1) * tileWorld + border;
    c.bmax[1] = bmax_[1];
    c.bmax[2] = bmin_[2] + (y + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !Rasterize(c, *solid)) return nullptr;
    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context_, c.walkableHeight, c.walkableClimb, *solid, *compact))
        return nullptr;
    // The later stages read only the compact heightfield, so the solid one is released before they
    // allocate their own memory.
    solid.reset();
    // Erosion pulls the walkable area back from walls and edges by the agent's radius, so a path
    // for the agent's centre keeps that clearance. It has to precede the regions, which are formed
    // from what is left, and they in turn need the distance field.
    if (!rcErodeWalkableArea(&context_, c.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context_, *compact) ||
        !rcBuildRegions(&context_, *compact, c.borderSize, c.minRegionArea, c.mergeRegionArea))
        return nullptr;
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context_, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours) ||
        contours->nconts == 0)
        return nullptr;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context_, *contours, c.maxVertsPerPoly, *polys) ||
        polys->npolys == 0)
        return nullptr;
    // dtCreateNavMeshData would refuse such a tile with no more than a false, so testing here is
    // what lets the warning name the tile.
    if (polys->nverts >= kMaxTileVertices) {
        Log::Warning("Navigation tile " + std::to_string(x) + "," + std::to_string(y) +
                     " has too many vertices and was left out; bake with a smaller tile size");
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context_, *polys, *compact, c.detailSampleDist,
                                          c.detailSampleMaxError, *detail))
        return nullptr;
    // Recast leaves these flags at zero, and Detour's filter passes over polygons that have none
    // of the wanted flags. Without this step queries and agents would find nothing to walk on.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params;
    // Zeroing also settles the fields not set below, so the tile gets no off-mesh connections.
    std::memset(&params, 0, sizeof(params));
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, straight from the settings, not the rounded voxel counts in c.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.tileX = x;
    params.tileY = y;
    // The contour stage has already taken the border off this box, so neighbouring tiles meet at
    // their edges instead of overlapping.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    return data;
}

// The smallest number of bits that can tell count things apart: 1 needs 0 bits, 5 needs 3 and 8
// needs 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

}  // namespace

NavMeshPtr BuildNavMesh(const NavigationGeometry& geometry,
                        const NavigationBakeSettings& settings) {
    if (geometry.TriangleCount() == 0) return nullptr;
    float bmin[3], bmax[3];
    rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), bmin, bmax);
    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(bmin, bmax, settings.cellSize, &cellsX, &cellsZ);
    // Rounds up so that a partly filled tile at the far edge is built too: 300 cells in tiles of
    // 128 make 3 tiles.
    const int tilesX = (cellsX + settings.tileSize - 1) / settings.tileSize;
    const int tilesZ = (cellsZ + settings.tileSize - 1) / settings.tileSize;
    const int tileBits = std::min(BitsFor(tilesX * tilesZ), kMaxTileBits);
    // True only when the cap cut the bits short, that is, with more than 16384 tiles.
    if ((1 << tileBits) < tilesX * tilesZ) {
        Log::Error("The navigation area needs " + std::to_string(tilesX * tilesZ) +
                   " tiles, more than a mesh can hold; bake with a larger tile size");
        return nullptr;
    }
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    // Must be the same corner the builder gets. Detour derives a position's tile from this origin
    // and the tile width, so tile (x, z) has to cover the same ground in both.
    rcVcopy(params.orig, bmin);
    params.tileWidth = params.tileHeight = settings.tileSize * settings.cellSize;
    // Tiles and polygons share the reference bits, so more tiles leave fewer polygons for each. A
    // grid of 3 by 2 takes 3 bits, giving 8 tile slots and 524288 polygons per tile; at 14 bits
    // only 256 polygons remain.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kReferenceBits - tileBits);
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;

    TileBuilder builder(geometry, settings, bmin, bmax);
    int tiles = 0;
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            int size = 0;
            unsigned char* data = builder.Build(x, z, size);
            if (!data) continue;
            // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds. After a failure
            // it still belongs to this loop and must be freed here.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)))
                dtFree(data);
            else
                ++tiles;
        }
    }
    // A mesh without a single tile is released and reported as null, just like empty geometry, so
    // callers have one case to test.
    return tiles > 0 ? std::move(mesh) : nullptr;
}

}  // namespace Engine::NavigationInternal
