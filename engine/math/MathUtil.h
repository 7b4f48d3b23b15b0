#pragma once
// Scalar helpers shared by gameplay, animation and tweens.
#include <algorithm>
#include <cmath>

namespace Engine::Math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Critically damped spring towards target: reaches it in about smoothTime seconds, never
// overshoots, and keeps its velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Wraps an angle in degrees into (-180, 180].
float DeltaAngle(float current, float target);
inline bool Approximately(float a, float b, float epsilon = 1e-5f) {
    return std::fabs(a - b) <= epsilon * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

}  // namespace Engine::Math
