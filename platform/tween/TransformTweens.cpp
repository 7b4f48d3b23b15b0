// The tweens that move, turn and scale a scene object.
#include <memory>

#include "engine/math/Quaternion.h"
#include "platform/tween/TweenFactory.h"

namespace Platform {
namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

// A tween between a start value read from the transform and a fixed end value.
template <class Value, class Read, class Write, class Blend>
Tween Between(SceneObject& target, Value to, float duration, Read read, Write write, Blend blend) {
    // Shared because the two lambdas are stored as separate copies: begin writes the start value
    // that apply later reads.
    auto from = std::make_shared<Value>();
    Engine::Ref<SceneObject> ref(&target);
    auto begin = [ref, from, read] {
        if (!ref) return false;
        *from = read(ref->transform);
        return true;
    };
    // The object can go between two steps, so the reference is tested on each call; returning
    // false ends the tween without its completion call.
    auto apply = [ref, from, to, write, blend](float t) {
        if (!ref) return false;
        write(ref->transform, blend(*from, to, t));
        return true;
    };
    return TweenFactory::Make(target, duration, begin, apply);
}

Vector3 LerpVector(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

// Gives rotations the same blend signature as vectors, so one template serves both.
Quaternion SlerpRotation(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::Slerp(a, b, t);
}

}  // namespace

// Writes a world position at each step, so the path stays fixed in the world even if a parent
// moves meanwhile.
Tween Tween::Move(SceneObject& target, const Vector3& to, float duration) {
    if (!TweenFactory::CheckFinite(to, "A move", target)) return {};
    return Between(
        target, to, duration, [](const Transform& t) { return t.Position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); }, LerpVector);
}

// Start and end are both relative to the parent, so the object goes on following its parent during
// the tween.
Tween Tween::MoveLocal(SceneObject& target, const Vector3& to, float duration) {
    if (!TweenFactory::CheckFinite(to, "A move", target)) return {};
    return Between(
        target, to, duration, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, LerpVector);
}

// The angles become a quaternion before blending, so only the final facing counts, not the number
// of turns: from 0 to 350 degrees about one axis turns 10 degrees backwards, and a full 360 shows
// no turn.
Tween Tween::Rotate(SceneObject& target, const Vector3& eulerAngles, float duration) {
    if (!TweenFactory::CheckFinite(eulerAngles, "A rotation", target)) return {};
    return Between(
        target, Quaternion::Euler(eulerAngles), duration,
        [](const Transform& t) { return t.Rotation(); },
        [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, SlerpRotation);
}

// Blends as the world rotation does, but from and to rotations relative to the parent, so a
// turning parent still carries the object round.
Tween Tween::RotateLocal(SceneObject& target, const Vector3& eulerAngles, float duration) {
    if (!TweenFactory::CheckFinite(eulerAngles, "A rotation", target)) return {};
    return Between(
        target, Quaternion::Euler(eulerAngles), duration,
        [](const Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, SlerpRotation);
}

Tween Tween::LookAt(SceneObject& target, const Vector3& point, float duration, const Vector3& up) {
    // The up vector is checked too, since it also feeds the end rotation.
    if (!TweenFactory::CheckFinite(point, "A look-at", target) ||
        !TweenFactory::CheckFinite(up, "A look-at", target))
        return {};
    // Both ends are read at the start: the facing depends on where the object is then.
    struct Ends {
        Quaternion from, to;
    };
    // One block shared by both lambdas: begin fills both ends, apply only reads them.
    auto ends = std::make_shared<Ends>();
    Engine::Ref<SceneObject> ref(&target);
    auto begin = [ref, ends, point, up] {
        if (!ref) return false;
        ends->from = ref->transform.Rotation();
        // The end rotation is fixed from this position; if the object moves during the turn, the
        // facing is not worked out again.
        const Vector3 direction = point - ref->transform.Position();
        // Standing on the point: nothing to face, keep the rotation.
        ends->to = direction.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction, up)
                                                     : ends->from;
        return true;
    };
    auto apply = [ref, ends](float t) {
        if (!ref) return false;
        ref->transform.SetRotation(Quaternion::Slerp(ends->from, ends->to, t));
        return true;
    };
    return TweenFactory::Make(target, duration, begin, apply);
}

// Blends each axis separately. From 1 to 8 under the default ease, half the duration gives an
// eased 0.75 and so a scale of 6.25.
Tween Tween::Scale(SceneObject& target, const Vector3& to, float duration) {
    if (!TweenFactory::CheckFinite(to, "A scale", target)) return {};
    return Between(
        target, to, duration, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, LerpVector);
}

}  // namespace Platform
