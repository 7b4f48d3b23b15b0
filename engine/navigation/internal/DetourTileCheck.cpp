/*
 * Checks that a block of bytes has the shape of a Detour tile: that its arrays fit in its size and
 * that the indices examined here stay inside those arrays. IsSoundTile reads the header, has
 * CountsFit bound the counts and LayOut place the arrays, then goes through the elements one by
 * one. That order matters, because the array sizes are computed from the counts, and no element
 * may be read before the arrays are known to fit. The data is only read, and the first failed
 * check ends the work with false.
 */
#include "engine/navigation/internal/DetourTileCheck.h"

#include <DetourNavMesh.h>

namespace Engine::NavigationInternal {
namespace {

// Adding 3 and clearing the two lowest bits rounds up to a multiple of four: 5 becomes 8, while 8
// stays 8.
size_t Align4(size_t bytes) {
    return (bytes + 3) & ~size_t{3};
}

// Where Detour's addTile finds each array: one after the other in this order, each padded to
// four bytes, right after the header.
struct TileLayout {
    const float* verts = nullptr;
    const dtPoly* polys = nullptr;
    const dtPolyDetail* detailMeshes = nullptr;
    const unsigned char* detailTris = nullptr;
    const dtBVNode* bvTree = nullptr;
    const dtOffMeshConnection* offMeshCons = nullptr;
};

bool CountsFit(const dtMeshHeader& header, size_t size) {
    // offMeshBase is a position among the polygons rather than a count, but it is held to the same
    // range so that a negative value cannot slip through the later comparisons.
    const int counts[] = {header.polyCount,       header.vertCount,       header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount, header.offMeshBase};
    for (int count : counts) {
        // Each element takes at least a byte, so no product below can overflow.
        if (count < 0 || static_cast<size_t>(count) > size) return false;
    }
    return true;
}

bool LayOut(const unsigned char* data, size_t size, const dtMeshHeader& header,
            TileLayout& layout) {
    size_t offset = Align4(sizeof(dtMeshHeader));
    // Returns the current position and moves on past the padded array without testing the bounds.
    // Only the final offset is compared with the size, so the pointers in layout may be used only
    // after LayOut has returned true.
    auto take = [&](size_t bytes) {
        const unsigned char* at = data + offset;
        offset += Align4(bytes);
        return at;
    };
    const auto count = [](int n) { return static_cast<size_t>(n); };
    layout.verts =
        reinterpret_cast<const float*>(take(sizeof(float) * 3 * count(header.vertCount)));
    layout.polys = reinterpret_cast<const dtPoly*>(take(sizeof(dtPoly) * count(header.polyCount)));
    // The links, and the detail vertices below, are stepped over without keeping a pointer. No
    // check reads them, but the arrays behind them can only be found by counting their bytes.
    take(sizeof(dtLink) * count(header.maxLinkCount));
    layout.detailMeshes = reinterpret_cast<const dtPolyDetail*>(
        take(sizeof(dtPolyDetail) * count(header.detailMeshCount)));
    take(sizeof(float) * 3 * count(header.detailVertCount));
    layout.detailTris = take(4 * count(header.detailTriCount));
    layout.bvTree =
        reinterpret_cast<const dtBVNode*>(take(sizeof(dtBVNode) * count(header.bvNodeCount)));
    layout.offMeshCons = reinterpret_cast<const dtOffMeshConnection*>(
        take(sizeof(dtOffMeshConnection) * count(header.offMeshConCount)));
    return offset <= size;
}

bool PolygonSound(const dtPoly& poly, const dtMeshHeader& header) {
    // Must come before the loop: verts and neis are fixed arrays of DT_VERTS_PER_POLYGON entries,
    // and vertCount decides how far they are read.
    if (poly.vertCount < 1 || poly.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int i = 0; i < poly.vertCount; ++i) {
        if (poly.verts[i] >= header.vertCount) return false;
        // Zero means there is no neighbour and passes. With 10 polygons, 10 stands for the polygon
        // at index 9 and passes, while 11 is refused.
        const unsigned short neighbour = poly.neis[i];
        // An inner neighbour is its index plus one; an outer one names a side, not a polygon.
        if (!(neighbour & DT_EXT_LINK) && neighbour > header.polyCount) return false;
    }
    return true;
}

// The detail mesh of a ground polygon: its own vertices after the polygon's, its triangles
// indexing both.
bool DetailSound(const dtPoly& poly, const dtPolyDetail& detail, const dtMeshHeader& header,
                 const unsigned char* tris) {
    // The bases are widened to size_t before the addition, so with a 64-bit size_t a huge base
    // cannot wrap round to a small sum. A base of 100 with 5 vertices needs at least 105 detail
    // vertices in the header.
    if (size_t{detail.vertBase} + detail.vertCount > static_cast<size_t>(header.detailVertCount) ||
        size_t{detail.triBase} + detail.triCount > static_cast<size_t>(header.detailTriCount)) {
        return false;
    }
    for (int t = 0; t < detail.triCount; ++t) {
        // A triangle takes four bytes, three vertex indices and one of edge flags, so the loop
        // below stops after the third.
        const unsigned char* tri = tris + (size_t{detail.triBase} + t) * 4;
        for (int k = 0; k < 3; ++k) {
            // For a polygon of 4 vertices with 3 detail vertices of its own, 0 to 6 are valid and
            // 7 is refused.
            if (tri[k] >= poly.vertCount + detail.vertCount) return false;
        }
    }
    return true;
}

}  // namespace

bool IsSoundTile(const unsigned char* data, size_t size, int maxPolys) {
    // Has to come first, since the header is read straight from data on the next line.
    if (size < sizeof(dtMeshHeader)) return false;
    const auto& header = *reinterpret_cast<const dtMeshHeader*>(data);
    TileLayout layout;
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION ||
        !CountsFit(header, size) || header.polyCount > maxPolys ||
        !LayOut(data, size, header, layout)) {
        return false;
    }
    if (header.offMeshBase + header.offMeshConCount > header.polyCount) return false;
    for (int i = 0; i < header.polyCount; ++i) {
        const dtPoly& poly = layout.polys[i];
        if (!PolygonSound(poly, header)) return false;
        const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        // Off-mesh connections are the polygons from offMeshBase on, and only they.
        if (offMesh != (i >= header.offMeshBase)) return false;
        if (offMesh) {
            // An off-mesh connection is a segment between two end points and is not checked for a
            // detail mesh. A ground polygon must have one, at the same index as the polygon
            // itself.
            if (poly.vertCount != 2) return false;
        } else if (i >= header.detailMeshCount ||
                   !DetailSound(poly, layout.detailMeshes[i], header, layout.detailTris)) {
            return false;
        }
    }
    for (int i = 0; i < header.bvNodeCount; ++i) {
        if (layout.bvTree[i].i >= header.polyCount) return false;
    }
    for (int i = 0; i < header.offMeshConCount; ++i) {
        if (layout.offMeshCons[i].poly >= header.polyCount) return false;
    }
    return true;
}

}  // namespace Engine::NavigationInternal
