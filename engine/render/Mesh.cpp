/*
 * Builds triangle meshes whose arrays agree with each other. The constructor first repairs what it
 * was given, then fills in missing normals and texture coordinates, and finally measures the
 * bounds. Validation has to come first because the normal computation indexes the positions
 * unchecked. Bad input is logged and trimmed, not refused.
 */
#include "engine/render/Mesh.h"

#include <array>

#include "engine/log/Log.h"
#include "engine/render/PrimitiveShapes.h"

namespace Engine {

Mesh::Mesh(std::string name, std::vector<Vector3> positions, std::vector<uint32_t> indices,
           std::vector<Vector3> normals, std::vector<Vector2> uvs)
    : name_(std::move(name)),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)) {
    Validate();
    // Empty here means either not supplied or thrown out by Validate for having the wrong count.
    if (normals_.empty()) ComputeNormals();
    if (uvs_.empty()) uvs_.assign(positions_.size(), Vector2{});
    ComputeBounds();
}

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveMesh shape) {
    // All six shapes are built together on the first call and then shared. Their order must match
    // PrimitiveMesh, whose value is the index.
    static const std::array<std::shared_ptr<Mesh>, 6> shapes = {
        BuildBox(), BuildSphere(), BuildCapsule(), BuildCylinder(), BuildPlane(), BuildQuad()};
    return shapes[static_cast<size_t>(shape)];
}

void Mesh::Validate() {
    const auto warn = [this](const std::string& what) {
        Log::Warning("Mesh \"" + name_ + "\": " + what);
    };
    if (!normals_.empty() && normals_.size() != positions_.size()) {
        warn("has " + std::to_string(normals_.size()) + " normals for " +
             std::to_string(positions_.size()) + " positions; normals are computed instead");
        normals_.clear();
    }
    if (!uvs_.empty() && uvs_.size() != positions_.size()) {
        warn("has " + std::to_string(uvs_.size()) + " texture coordinates for " +
             std::to_string(positions_.size()) + " positions; they are set to zero");
        uvs_.clear();
    }
    if (indices_.size() % 3 != 0) {
        warn("has an index count that is not a multiple of 3; the last triangle is dropped");
        // Eight indices become six. The loop below relies on this, since it reads i + 1 and i + 2
        // without checking the end.
        indices_.resize(indices_.size() - indices_.size() % 3);
    }
    std::vector<uint32_t> kept;
    kept.reserve(indices_.size());
    size_t dropped = 0;
    for (size_t i = 0; i < indices_.size(); i += 3) {
        // With 4 positions the valid indices are 0 to 3, so a triangle 1, 2, 4 is dropped whole.
        const bool inside = indices_[i] < positions_.size() &&
                            indices_[i + 1] < positions_.size() &&
                            indices_[i + 2] < positions_.size();
        if (!inside) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), indices_.begin() + i, indices_.begin() + i + 3);
    }
    if (dropped)
        warn(std::to_string(dropped) + " triangles name vertices it does not have; dropped");
    indices_ = std::move(kept);
}

void Mesh::ComputeNormals() {
    normals_.assign(positions_.size(), Vector3::Zero());
    for (size_t i = 0; i < indices_.size(); i += 3) {
        const Vector3& a = positions_[indices_[i]];
        const Vector3& b = positions_[indices_[i + 1]];
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger faces pull a shared vertex's normal harder. Corners (0, 0, 0), (0, 0, 1), (1, 0,
        // 0) give (0, 1, 0), facing up.
        const Vector3& c = positions_[indices_[i + 2]];
        // Left-handed world: clockwise triangles, as seen from outside, face the viewer.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k)
            normals_[indices_[i + k]] += face;
    }
    for (Vector3& normal : normals_)
        normal = normal.Normalized();
}

void Mesh::ComputeBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, not from zero, so a mesh spanning x 5 to 8 does not get a box
    // stretched to the origin.
    bounds_ = {positions_.front(), positions_.front()};
    for (const Vector3& p : positions_) {
        bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y),
                       std::min(bounds_.min.z, p.z)};
        bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y),
                       std::max(bounds_.max.z, p.z)};
    }
}

}  // namespace Engine
