#include "engine/render/PrimitiveShapes.h"

#include <cmath>
#include <vector>

#include "engine/render/Mesh.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265f;
// Segments around the round shapes: smooth enough at full-screen sizes, cheap in a city of
// hundreds of capsules.
constexpr int kAround = 24;

// Triangles wind clockwise as seen from outside (the front faces, in our left-handed world).
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    std::shared_ptr<Mesh> Build(std::string name) {
        return std::make_shared<Mesh>(std::move(name), std::move(positions), std::move(indices),
                                      std::move(normals), std::move(uvs));
    }
};

// One point of a profile turned about the y axis: its distance from the axis, its height and
// its normal within the profile's plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

// Turns a profile (from the bottom up) about the y axis; consecutive points make a band.
std::shared_ptr<Mesh> Lathe(std::string name, const std::vector<ProfilePoint>& profile,
                            const std::vector<bool>& joinToNext) {
    Builder b;
    const auto rings = static_cast<uint32_t>(profile.size());
    for (uint32_t ring = 0; ring < rings; ++ring) {
        const ProfilePoint& p = profile[ring];
        for (int i = 0; i <= kAround; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / kAround;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            b.Add({p.radius * c, p.y, p.radius * s},
                  Vector3{p.normalOut * c, p.normalUp, p.normalOut * s}.Normalized(),
                  {static_cast<float>(i) / kAround, static_cast<float>(ring) / (rings - 1)});
        }
    }
    const uint32_t stride = kAround + 1;
    for (uint32_t ring = 0; ring + 1 < rings; ++ring) {
        if (!joinToNext[ring]) continue;
        for (uint32_t i = 0; i < static_cast<uint32_t>(kAround); ++i) {
            const uint32_t a = ring * stride + i;
            b.Quad(a, a + stride, a + stride + 1, a + 1);
        }
    }
    return b.Build(std::move(name));
}

// A half sphere of `radius` around height `centre`, as profile points from `from` to `to`
// degrees of latitude (-90 the south pole).
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centre, float from, float to,
            int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float latitude = (from + (to - from) * static_cast<float>(i) / steps) * kPi / 180;
        const float out = std::cos(latitude);
        const float up = std::sin(latitude);
        profile.push_back({radius * out, centre + radius * up, out, up});
    }
}

}  // namespace

std::shared_ptr<Mesh> BuildBox() {
    Builder b;
    // Each face: its normal and two axes spanning it.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const Vector3 &n = face[0], &u = face[1], &v = face[2];
        const Vector3 centre = n * 0.5f;
        const uint32_t first = b.Add(centre - u * 0.5f - v * 0.5f, n, {0, 0});
        b.Add(centre + u * 0.5f - v * 0.5f, n, {1, 0});
        b.Add(centre + u * 0.5f + v * 0.5f, n, {1, 1});
        b.Add(centre - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(first, first + 3, first + 2, first + 1);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> BuildSphere() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0, -90, 90, 16);
    return Lathe("Sphere", profile, std::vector<bool>(profile.size(), true));
}

std::shared_ptr<Mesh> BuildCapsule() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, -0.5f, -90, 0, 8);
    AddArc(profile, 0.5f, 0.5f, 0, 90, 8);
    return Lathe("Capsule", profile, std::vector<bool>(profile.size(), true));
}

std::shared_ptr<Mesh> BuildCylinder() {
    // The caps have their own rings so that their normals point straight up and down.
    const std::vector<ProfilePoint> profile = {
        {0, -1, 0, -1},  {0.5f, -1, 0, -1}, {0.5f, -1, 1, 0},
        {0.5f, 1, 1, 0}, {0.5f, 1, 0, 1},   {0, 1, 0, 1},
    };
    return Lathe("Cylinder", profile, {true, false, true, false, true, false});
}

std::shared_ptr<Mesh> BuildPlane() {
    // Ten by ten cells, so that fog and lighting vary across a large ground.
    Builder b;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells;
            const float v = static_cast<float>(z) / kCells;
            b.Add({(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, Vector3::Up(), {u, v});
        }
    }
    for (uint32_t z = 0; z < kCells; ++z) {
        for (uint32_t x = 0; x < kCells; ++x) {
            const uint32_t a = z * (kCells + 1) + x;
            b.Quad(a, a + kCells + 1, a + kCells + 2, a + 1);
        }
    }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> BuildQuad() {
    Builder b;
    const Vector3 n = Vector3::Back();
    b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(0, 3, 2, 1);
    return b.Build("Quad");
}

}  // namespace Engine
