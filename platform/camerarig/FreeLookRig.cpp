/*
 * Computes where an orbiting camera stands and looks. AddToAxes turns input into an angle and a
 * height value, Blended mixes the three sub-rigs by that height, and Place combines both with the
 * follow and look-at objects, wall avoidance and shake. Place changes nothing in the rig;
 * CameraRigs applies the pose it returns, for rigs that OnEnable has registered.
 */
#include "platform/camerarig/FreeLookRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/camerarig/CameraRigs.h"

namespace Platform::CameraRig {
namespace {

using Engine::Vector3;

// Radians in one degree, for the sine and cosine of the orbit angle.
constexpr float kDegrees = 3.14159265f / 180;
// At an amplitude gain of 1 the camera drifts up to this far from its orbit (metres) and turns
// up to this far from its aim (degrees): a noticeable but readable shake.
constexpr float kShakeMetres = 0.15f;
constexpr float kShakeDegrees = 1.5f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

SubRig LerpRig(const SubRig& a, const SubRig& b, float t) {
    return {Lerp(a.height, b.height, t),
            Lerp(a.radius, b.radius, t),
            {Lerp(a.noise.amplitudeGain, b.noise.amplitudeGain, t),
             Lerp(a.noise.frequencyGain, b.noise.frequencyGain, t)}};
}

// A smooth wobble of about unit size: sums of sines at frequencies with no common period, so
// the shake never visibly repeats.
float Wobble(double t, float a, float b) {
    // The weights add up to 1, so the result stays within -1 and 1. The 1.3 offset keeps the
    // wobble from being zero at time 0.
    return static_cast<float>(0.6 * std::sin(t * a) + 0.4 * std::sin(t * b + 1.3));
}

// True for the owner itself or a child of it; without an owner nothing belongs.
bool BelongsTo(const Engine::SceneObject& object, const Engine::SceneObject* owner) {
    return owner && (&object == owner || object.IsChildOf(*owner));
}

}  // namespace

void FreeLookRig::OnEnable() {
    GetRuntime().Service<CameraRigs>().Add(*this);
}

void FreeLookRig::OnDisable() {
    GetRuntime().Service<CameraRigs>().Remove(*this);
}

void FreeLookRig::AddToAxes(float horizontal, float vertical) {
    if (std::isfinite(horizontal)) {
        const float turned = (std::isfinite(xAxisValue) ? xAxisValue : 0) + horizontal;
        // Wraps the angle into -180 to 180 degrees, so 170 plus 20 becomes -170 and long turning
        // does not wear down float precision.
        xAxisValue = std::remainder(turned, 360.0f);
    }
    if (std::isfinite(vertical)) {
        // From where the rig is placed now, which an out-of-range value is clamped to.
        const float placed = std::isfinite(yAxisValue) ? std::clamp(yAxisValue, 0.0f, 1.0f) : 0.5f;
        // A stored 1.4 counts as 1, so an input of -0.1 gives 0.9 at once instead of first working
        // off the excess.
        yAxisValue = std::clamp(placed + vertical, 0.0f, 1.0f);
    }
}

// Height 0 is the bottom rig, 0.5 the middle and 1 the top, each half being stretched to a full
// blend. At 0.25 the result lies halfway between bottom and middle, at 0.75 halfway between middle
// and top. A value that is not finite gives the middle rig.
SubRig FreeLookRig::Blended() const {
    const float t = std::isfinite(yAxisValue) ? std::clamp(yAxisValue, 0.0f, 1.0f) : 0.5f;
    const SubRig& top = rigs[static_cast<size_t>(RigLevel::Top)];
    const SubRig& middle = rigs[static_cast<size_t>(RigLevel::Middle)];
    const SubRig& bottom = rigs[static_cast<size_t>(RigLevel::Bottom)];
    return t < 0.5f ? LerpRig(bottom, middle, t * 2) : LerpRig(middle, top, (t - 0.5f) * 2);
}

RigPose FreeLookRig::Place(const RigPose& current, double time) const {
    const SubRig orbit = Blended();
    RigPose pose = current;
    const Engine::SceneObject* target = follow.Get();
    // Without a look-at object the rig aims at what it follows; without either, it aims straight
    // ahead and so keeps its direction.
    const Engine::SceneObject* aim = lookAt ? lookAt.Get() : target;
    pose.lookAtPoint =
        aim ? aim->transform.Position() : current.position + current.rotation * Vector3::Forward();
    if (target) {
        const float yaw = (std::isfinite(xAxisValue) ? xAxisValue : 0) * kDegrees;
        // The offset is in world axes and ignores the target's own rotation. With radius 4 and
        // height 2, yaw 0 gives (0, 2, -4) and yaw 90 about (-4, 2, 0).
        const Vector3 offset{-std::sin(yaw) * orbit.radius, orbit.height,
                             -std::cos(yaw) * orbit.radius};
        const Vector3 wanted = target->transform.Position() + offset;
        pose.position = avoidCollisions ? AvoidCollisions(pose.lookAtPoint, wanted) : wanted;
    }
    const Vector3 sight = pose.lookAtPoint - pose.position;
    // A camera within 0.1 millimetres of its aim has no usable direction, so it keeps the current
    // rotation.
    if (sight.SqrMagnitude() > 1e-8f) pose.rotation = Engine::Quaternion::LookRotation(sight);
    if (orbit.noise.amplitudeGain != 0) {
        const double t = time * orbit.noise.frequencyGain;
        const float gain = orbit.noise.amplitudeGain;
        const Vector3 drift{Wobble(t, 7.1f, 12.7f), Wobble(t, 8.3f, 15.1f), 0};
        // Drift runs along the camera's own right and up axes, after aiming, so that the aim does
        // not cancel the shake. The returned lookAtPoint stays unshaken.
        pose.position = pose.position + pose.rotation * (drift * (kShakeMetres * gain));
        pose.rotation = pose.rotation *
                        Engine::Quaternion::Euler(Wobble(t, 9.7f, 5.3f) * kShakeDegrees * gain,
                                                  Wobble(t, 6.1f, 11.9f) * kShakeDegrees * gain, 0);
    }
    return pose;
}

// Casts from the pivot towards the wanted place and stops short of the first hit that is not part
// of the follow target, with at most four casts.
Vector3 FreeLookRig::AvoidCollisions(const Vector3& pivot, const Vector3& wanted) const {
    const Vector3 toCamera = wanted - pivot;
    const float distance = toCamera.Magnitude();
    if (distance < 1e-4f) return wanted;
    const Vector3 direction = toCamera / distance;
    const auto& physics = GetRuntime().Service<Engine::PhysicsWorld>();
    // Past the follow target's own colliders, which the pivot usually lies inside.
    Vector3 origin = pivot;
    float travelled = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The ray reaches collisionRadius beyond the wanted place, so a wall just behind the
        // camera counts too.
        const auto hit = physics.Raycast(origin, direction, distance - travelled + collisionRadius,
                                         collisionMask);
        if (!hit) return wanted;
        // Measured from the pivot, although each hit's distance counts from the moved origin.
        travelled += hit->distance;
        if (!BelongsTo(hit->Object(), follow.Get())) {
            // With radius 0.2 and a wall 3 metres from the pivot, the camera stands at 2.8. A wall
            // nearer than the radius puts it on the pivot, never behind it.
            const float kept = std::max(0.0f, travelled - collisionRadius);
            return pivot + direction * std::min(kept, distance);
        }
        constexpr float kPastTheSurface = 0.01f;
        // Starts the next cast a centimetre further on, so that it does not meet the same surface
        // again.
        origin = pivot + direction * (travelled + kPastTheSurface);
        travelled += kPastTheSurface;
    }
    return wanted;
}

}  // namespace Platform::CameraRig
