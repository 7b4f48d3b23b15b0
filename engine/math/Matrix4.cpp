/*
 * Builds poses, camera views and projections, and multiplies and inverts them. A new matrix starts
 * as the identity, so most builders write just the entries that differ. Vectors are columns: in a
 * product the right-hand matrix acts first. View inverts a pose made by TRS and mirrors z, and the
 * projections then expect points in front of the camera at negative z.
 */
#include "engine/math/Matrix4.h"

#include <cmath>
#include <utility>

namespace Engine {

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Each column is where a unit axis lands after scaling and rotating, so the product of three
    // matrices is never formed.
    const Vector3 axes[3] = {rotation * Vector3::Right() * scale.x,
                             rotation * Vector3::Up() * scale.y,
                             rotation * Vector3::Forward() * scale.z};
    Matrix4 result;
    for (int column = 0; column < 3; ++column) {
        result.At(0, column) = axes[column].x;
        result.At(1, column) = axes[column].y;
        result.At(2, column) = axes[column].z;
    }
    result.At(0, 3) = position.x;
    result.At(1, 3) = position.y;
    result.At(2, 3) = position.z;
    return result;
}

Matrix4 Matrix4::Scale(const Vector3& scale) {
    Matrix4 result;
    result.At(0, 0) = scale.x;
    result.At(1, 1) = scale.y;
    result.At(2, 2) = scale.z;
    return result;
}

Matrix4 Matrix4::Translation(const Vector3& offset) {
    return TRS(offset, Quaternion::Identity(), Vector3::One());
}

Matrix4 Matrix4::View(const Vector3& position, const Quaternion& rotation) {
    // Moving the world by the inverse of the camera's pose puts the camera at the origin. For an
    // unturned camera at z = -10, the world origin lands at z = 10, and the mirror makes it -10.
    const Matrix4 worldToCamera = TRS(position, rotation, Vector3::One()).Inverse();
    return Scale({1, 1, -1}) * worldToCamera;
}

Matrix4 Matrix4::Perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    // Dividing by 360 instead of 180 also halves the angle: 90 degrees gives tan(45) and f = 1.
    const float f = 1.0f / std::tan(fovDegrees * 3.14159265f / 360.0f);
    Matrix4 result;
    // Clears the identity's ones, since the bottom right entry must be 0 here.
    result.m.fill(0);
    result.At(0, 0) = f / aspect;
    result.At(1, 1) = f;
    // With near 1 and far 3 these two entries are -2 and -3: z = -1 maps to -1, and z = -3 maps to
    // 3 / 3 = 1 after the divide.
    result.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    result.At(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    // Puts -z, the distance ahead of the camera, into w for the perspective divide.
    result.At(3, 2) = -1;
    return result;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearClip,
                              float farClip) {
    Matrix4 result;
    // With left 0 and right 800, x = 0 maps to -1 and x = 800 to 1. Opposite bounds must differ,
    // or this divides by zero.
    result.At(0, 0) = 2 / (right - left);
    result.At(1, 1) = 2 / (top - bottom);
    result.At(2, 2) = -2 / (farClip - nearClip);
    result.At(0, 3) = -(right + left) / (right - left);
    result.At(1, 3) = -(top + bottom) / (top - bottom);
    result.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * o.At(k, column);
            result.At(row, column) = sum;
        }
    }
    return result;
}

Vector4 Matrix4::operator*(const Vector4& v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k)
            out[row] += At(row, k) * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // A point with w near zero has no finite image; it is returned undivided.
    const float w = std::abs(r.w) > 1e-12f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting on [A | I].
    float a[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            a[row][column] = At(row, column);
            a[row][column + 4] = row == column ? 1.0f : 0.0f;
        }
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            // The largest entry as pivot keeps the division below from magnifying rounding errors.
            if (std::abs(a[row][column]) > std::abs(a[pivot][column])) pivot = row;
        }
        if (std::abs(a[pivot][column]) < 1e-12f) return Identity();
        for (int k = 0; k < 8; ++k)
            std::swap(a[column][k], a[pivot][k]);
        const float scale = 1.0f / a[column][column];
        for (int k = 0; k < 8; ++k)
            a[column][k] *= scale;
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            // Copied first, because the loop overwrites a[row][column] on its way.
            const float factor = a[row][column];
            for (int k = 0; k < 8; ++k)
                a[row][k] -= factor * a[column][k];
        }
    }
    Matrix4 result;
    // The left half is now the identity, so the right half holds the inverse.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result.At(row, column) = a[row][column + 4];
    }
    return result;
}

}  // namespace Engine
