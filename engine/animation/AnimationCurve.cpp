#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace Engine {
namespace {

// The keys around `time` and how far between them it lies; false when one key answers alone
// (before the first, after the last, or a single key), which is then `*from`.
template <class T>
bool Bracket(const std::vector<Keyframe<T>>& curve, float time, const Keyframe<T>** from,
             const Keyframe<T>** to, float* t) {
    if (time <= curve.front().time) {
        *from = &curve.front();
        return false;
    }
    if (time >= curve.back().time) {
        *from = &curve.back();
        return false;
    }
    auto next = std::upper_bound(curve.begin(), curve.end(), time,
                                 [](float at, const Keyframe<T>& key) { return at < key.time; });
    *to = &*next;
    *from = &*(next - 1);
    const float span = (*to)->time - (*from)->time;
    *t = span > 0 ? (time - (*from)->time) / span : 1.0f;
    return true;
}

}  // namespace

Vector3 Sample(const Vector3Curve& curve, float time) {
    if (curve.empty()) return {};
    const Keyframe<Vector3>* from = nullptr;
    const Keyframe<Vector3>* to = nullptr;
    float t = 0;
    if (!Bracket(curve, time, &from, &to, &t)) return from->value;
    return Vector3::LerpUnclamped(from->value, to->value, t);
}

Quaternion Sample(const RotationCurve& curve, float time) {
    if (curve.empty()) return Quaternion::Identity();
    const Keyframe<Quaternion>* from = nullptr;
    const Keyframe<Quaternion>* to = nullptr;
    float t = 0;
    if (!Bracket(curve, time, &from, &to, &t)) return from->value;
    return Quaternion::Slerp(from->value, to->value, t);
}

}  // namespace Engine
