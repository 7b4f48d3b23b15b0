#pragma once
// Unit quaternions for rotations, with Euler-angle helpers in degrees.
//
// Euler angles follow the convention of the runtime's content: a rotation by (x, y, z) turns
// first about Z, then about X, then about Y, so that yaw (Y) is applied last and a heading
// reads directly off y.
#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    // The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
    // Identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // The shortest rotation that turns direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Rotates from towards to by at most maxDegrees.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    // Angle between two rotations in degrees.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Inline: transforms call these on every move, and an out-of-line call hands the result
    // back through memory in pieces that the caller then reads whole, which stalls.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion& o) const = default;

    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
};

}  // namespace Engine
