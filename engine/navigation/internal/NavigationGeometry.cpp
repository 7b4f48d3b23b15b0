#include "engine/navigation/internal/NavigationGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace Engine::NavigationInternal {
namespace {

// Round shapes are approximated by this many segments around and rings from pole to pole:
// coarse, since Recast voxelises them at cell size anyway.
constexpr int kSegments = 12;
constexpr int kRings = 8;

class MeshWriter {
  public:
    explicit MeshWriter(NavigationGeometry& geometry)
        : geometry_(geometry), base_(geometry.VertexCount()) {}

    void Vertex(const Vector3& v) {
        geometry_.vertices.insert(geometry_.vertices.end(), {v.x, v.y, v.z});
        points_.push_back(v);
    }
    // A triangle of this shape's vertices, turned to face away from `inside`; slivers of no
    // area (at the poles of round shapes) are left out.
    void Triangle(int a, int b, int c, const Vector3& inside) {
        const Vector3 normal = Vector3::Cross(points_[b] - points_[a], points_[c] - points_[a]);
        if (normal.SqrMagnitude() < 1e-12f) return;
        const Vector3 middle = (points_[a] + points_[b] + points_[c]) / 3.0f;
        if (Vector3::Dot(normal, middle - inside) < 0) std::swap(b, c);
        geometry_.triangles.insert(geometry_.triangles.end(), {base_ + a, base_ + b, base_ + c});
    }
    const Vector3& Point(int i) const { return points_[i]; }

  private:
    NavigationGeometry& geometry_;
    int base_;
    std::vector<Vector3> points_;
};

void AddBox(NavigationGeometry& geometry, const ColliderGeometry& box) {
    MeshWriter writer(geometry);
    const Vector3 h = box.dimensions.halfExtents;
    // Corner i has the signs of bits 0, 1 and 2 on the X, Y and Z axes.
    for (int i = 0; i < 8; ++i) {
        Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        writer.Vertex(box.center + box.rotation * local);
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side : {0, 1 << axis}) {
            const int quad[4] = {side, side | u, side | u | v, side | v};
            writer.Triangle(quad[0], quad[1], quad[2], box.center);
            writer.Triangle(quad[0], quad[2], quad[3], box.center);
        }
    }
}

// A sphere is a capsule without a straight part.
void AddRound(NavigationGeometry& geometry, const ColliderGeometry& shape, float radius,
              float straightHalf, int axis) {
    MeshWriter writer(geometry);
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    const Vector3 along = shape.rotation * axes[axis];
    const Vector3 across1 = shape.rotation * axes[(axis + 1) % 3];
    const Vector3 across2 = shape.rotation * axes[(axis + 2) % 3];
    // Rings 0..kRings/2 belong to the lower cap, the rest to the upper one; the equator ring
    // appears in both, which makes the straight part.
    std::vector<float> ringOffsets;
    std::vector<float> ringAngles;
    for (int k = 0; k <= kRings; ++k) {
        float angle = Math::kPi * k / kRings;
        if (k == kRings / 2) {
            ringOffsets.push_back(-straightHalf);
            ringAngles.push_back(angle);
        }
        ringOffsets.push_back(k < kRings / 2 ? -straightHalf : straightHalf);
        ringAngles.push_back(angle);
    }
    for (size_t r = 0; r < ringAngles.size(); ++r) {
        const float height = ringOffsets[r] - radius * std::cos(ringAngles[r]);
        const float spread = radius * std::sin(ringAngles[r]);
        for (int s = 0; s < kSegments; ++s) {
            const float turn = 2 * Math::kPi * s / kSegments;
            writer.Vertex(shape.center + along * height +
                          (across1 * std::cos(turn) + across2 * std::sin(turn)) * spread);
        }
    }
    auto index = [](size_t ring, int segment) {
        return static_cast<int>(ring) * kSegments + segment % kSegments;
    };
    for (size_t r = 0; r + 1 < ringAngles.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const int a = index(r, s), b = index(r, s + 1);
            const int c = index(r + 1, s + 1), d = index(r + 1, s);
            // The point of the axis segment nearest the quad lies inside the shape.
            const Vector3 middle = (writer.Point(a) + writer.Point(c)) * 0.5f;
            const float t =
                std::clamp(Vector3::Dot(middle - shape.center, along), -straightHalf, straightHalf);
            const Vector3 inside = shape.center + along * t;
            writer.Triangle(a, b, c, inside);
            writer.Triangle(a, c, d, inside);
        }
    }
}

}  // namespace

void NavigationGeometry::Add(const ColliderGeometry& collider) {
    const ColliderDimensions& d = collider.dimensions;
    switch (d.shape) {
        case ColliderShape::Box:
            AddBox(*this, collider);
            break;
        case ColliderShape::Sphere:
            AddRound(*this, collider, d.radius, 0, 1);
            break;
        case ColliderShape::Capsule:
            AddRound(*this, collider, d.radius, std::max(0.0f, d.height * 0.5f - d.radius), d.axis);
            break;
    }
}

}  // namespace Engine::NavigationInternal
