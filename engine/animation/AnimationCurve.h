#pragma once
// Keyframed curves of a bone: position, rotation and scale over the time of a clip, each
// sampled by linear interpolation between the keys around a time (spherical for rotations)
// and held at the first and last key outside them.
//
//   BoneCurves arm{"UpperArmR"};
//   arm.rotation = {{0.0f, Quaternion::Identity()}, {0.3f, Quaternion::Euler(-90, 0, 0)}};
//
// An empty curve leaves that part of the bone's pose to others (other layers, the rest pose).
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

template <class T>
struct Keyframe {
    float time = 0;  // seconds from the start of the clip
    T value;
};

using Vector3Curve = std::vector<Keyframe<Vector3>>;
using RotationCurve = std::vector<Keyframe<Quaternion>>;

// The curve's value at `time`. Keys must be in time order (AnimationClip keeps them so); an
// empty curve gives the value-initialised T.
Vector3 Sample(const Vector3Curve& curve, float time);
Quaternion Sample(const RotationCurve& curve, float time);

struct BoneCurves {
    // The bone: a descendant of the animated object, found by name.
    std::string bone;
    Vector3Curve position;   // local position
    RotationCurve rotation;  // local rotation
    Vector3Curve scale;      // local scale
};

}  // namespace Engine
