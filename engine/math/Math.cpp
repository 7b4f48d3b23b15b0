/*
 * Builds, converts and blends rotations, measures angles between directions and eases scalar
 * values. Angles are degrees for callers and radians inside. Inputs too short to have a direction
 * give zero or the identity instead of NaN. RotateTowards combines Angle and Slerp, and
 * EulerAngles undoes the turn order that Euler applies, so those two must change together.
 */
#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

float Vector3::Angle(const Vector3& a, const Vector3& b) {
    float denominator = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denominator < 1e-12f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    float cosine = std::clamp(Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Math::kRadToDeg;
}

float Vector3::SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float angle = Angle(a, b);
    // The cross product points along the axis for a positive turn: from forward to right about up
    // it is (0, 1, 0), which gives +90.
    return Dot(axis, Cross(a, b)) < 0 ? -angle : angle;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0) return Identity();
    // A quaternion holds the sine and cosine of half the angle.
    float half = degrees * Math::kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-9f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of qy * qx * qz: read X from the rotated forward's height, then Y and Z.
    Quaternion q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.9999f) {
        // Looking straight up or down: Y and Z turn about the same axis; put it all in Y.
        ex = std::copysign(90.0f, sinX);
        // At this pitch only a combination of Y and Z can be recovered: Euler(90, 30, 10) comes
        // back as about (90, 20, 0), the same rotation.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             Math::kRadToDeg;
        ez = 0;
    } else {
        // The branch above keeps the argument within asin's range.
        ex = std::asin(sinX) * Math::kRadToDeg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             Math::kRadToDeg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             Math::kRadToDeg;
    }
    // Brings angles into [0, 360): -30 becomes 330. The last test turns a rounding residue such as
    // -0.0001, which would read 359.9999, into 0.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        return a >= 359.9995f ? 0.0f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // The fallback picks a helper axis well away from forward, so its cross product cannot vanish.
    if (r.SqrMagnitude() == 0) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), f)
                .Normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each case divides by four times a component that is well away from zero, which keeps
    // precision for every rotation. With no turn the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions leave no unique axis, and both the cross product and 1 + d vanish. Any
    // perpendicular axis serves for the half turn; Up steps in when a lies along Right.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + d is the half-angle quaternion before scaling, so no trigonometry
    // is needed. A zero input gives (0, 0, 0, 1), the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quaternion b = bIn;
    float cosine = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // For nearly equal rotations sin(angle) approaches zero and the division below loses
    // precision, so blend linearly and normalise.
    if (cosine > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float angle = std::acos(cosine);
    float sa = std::sin((1 - t) * angle) / std::sin(angle);
    float sb = std::sin(t * angle) / std::sin(angle);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal. RotateTowards relies on this
    // exact zero to land on its target and to avoid dividing by zero.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Math::kRadToDeg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. Slerp clamps a negative t to 0, so a
    // negative limit does not turn away.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

namespace Math {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

float DeltaAngle(float current, float target) {
    // fmod keeps the sign, so one correction is enough: from 350 to 10 gives -340, then 20.
    // Exactly -180 becomes 180.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace Math
}  // namespace Engine
