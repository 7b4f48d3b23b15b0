/*
 * Provides small value types for points, directions and offsets, with arithmetic, interpolation
 * and angles. Operations return new values, and just the compound assignments change their object.
 * The methods that need a direction go through Magnitude or Normalized, whose cutoffs keep very
 * short vectors from being divided by almost nothing. Angle and SignedAngle are declared here and
 * defined in Math.cpp.
 */
#pragma once
// Three-component vector of the runtime's world space: Y is up, Z is forward, X is right.
#include <algorithm>
#include <cmath>

namespace Engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not check for zero; callers test the length before dividing by it.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, without a tolerance, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector3& o) const = default;

    // Enough for comparing lengths or testing for zero, and it saves the square root.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction; zero for a (near) zero vector.
    Vector3 Normalized() const {
        float m = Magnitude();
        // The short case returns an exact zero, which AngleAxis and LookRotation test for with ==
        // 0.
        return m > 1e-6f ? *this / m : Zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters: Cross(Up, Forward) is Right, and swapping the arguments gives Left.
    // LookRotation builds its axes on this.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies component by component, unlike Dot, which sums the products.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Keeps the result between a and b; LerpUnclamped instead extrapolates, so t = 1.5 from 0
        // to 10 gives 15.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    // Moves from current towards target by at most maxDistance, never overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
        Vector3 delta = target - current;
        float distance = delta.Magnitude();
        // Returns the target itself, so callers can detect arrival with ==. The second test avoids
        // dividing by a tiny distance.
        if (distance <= maxDistance || distance < 1e-6f) return target;
        // From the origin towards (10, 0, 0) by 3 gives (3, 0, 0). A negative maxDistance moves
        // away from the target.
        return current + delta / distance * maxDistance;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float m = v.Magnitude();
        // (3, 4, 0) has length 5, so a limit of 2.5 gives (1.5, 2, 0). The m > 0 test matters when
        // maxLength is negative and v is zero.
        return m > maxLength && m > 0 ? v / m * maxLength : v;
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        Vector3 n = planeNormal.Normalized();
        // Removes the part of v along the normal: (1, 2, 3) on the ground plane becomes (1, 0, 3).
        // A zero normal leaves v unchanged.
        return v - n * Dot(v, n);
    }
    // Unsigned angle between two directions in degrees (0 when either is zero).
    static float Angle(const Vector3& a, const Vector3& b);
    // Angle from a to b in degrees, signed by the rotation's sense about axis.
    static float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);
};

// Lets the scalar stand on the left, which the member operator cannot offer.
inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2& o) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace Engine
