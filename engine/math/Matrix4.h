#pragma once
// A 4x4 matrix in column-major order, as OpenGL reads it: m[column * 4 + row]. Used for the
// renderer's poses, views and projections; game code works with transforms instead.
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    // Translation, then rotation, then scale, applied to a point in that order from the
    // right: the pose of an object with this position, rotation and per-axis scale.
    static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4 Scale(const Vector3& scale);
    static Matrix4 Translation(const Vector3& offset);

    // The view of a camera at `position` turned by `rotation`. The world is left-handed (z
    // forward); OpenGL's view space looks down -z, so the view also mirrors z.
    static Matrix4 View(const Vector3& position, const Quaternion& rotation);
    // OpenGL clip space from view space: a vertical field of view in degrees.
    static Matrix4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearClip,
                                float farClip);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector4 operator*(const Vector4& v) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
    // The inverse of a matrix that has one; the identity for a singular matrix.
    Matrix4 Inverse() const;
};

}  // namespace Engine
