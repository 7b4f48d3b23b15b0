#pragma once
// The triangles Recast rasterises: collider shapes turned into closed meshes whose faces point
// outwards (Recast tells walkable faces by their normal).
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine::NavigationInternal {

struct NavigationGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle

    void Add(const ColliderGeometry& collider);
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace Engine::NavigationInternal
