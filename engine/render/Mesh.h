#pragma once
// Triangle geometry: positions, normals and texture coordinates per vertex, and three indices
// a triangle. The renderer uploads a mesh once and keeps it on the GPU while it lives.
//
// The built-in shapes have the sizes content authors expect: a unit cube, a sphere of diameter
// 1, a capsule and a cylinder 2 high with radius 0.5, a 10 x 10 plane facing up and a unit quad
// facing back along -z (towards a camera that looks forward).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 Centre() const { return (min + max) * 0.5f; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
};

class Mesh : public Resource {
  public:
    Mesh() = default;
    // A mesh from vertex arrays, its triangles wound clockwise as seen from the side they
    // face (the other side is not drawn). Normals and texture coordinates may be empty (normals are
    // then computed from the faces, coordinates are zero); otherwise they need one entry per
    // position. Triangles whose indices lie outside the positions are dropped with a warning.
    Mesh(std::string name, std::vector<Vector3> positions, std::vector<uint32_t> indices,
         std::vector<Vector3> normals = {}, std::vector<Vector2> uvs = {});

    // The shared built-in shape; the same mesh every call.
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveMesh shape);

    const std::string& Name() const { return name_; }
    const std::vector<Vector3>& Positions() const { return positions_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& Uvs() const { return uvs_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    // The box around every position, in the mesh's own space.
    const Bounds& LocalBounds() const { return bounds_; }

  private:
    void Validate();
    void ComputeNormals();
    void ComputeBounds();

    std::string name_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace Engine
