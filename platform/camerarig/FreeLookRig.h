#pragma once
// The free-look camera rig: a camera orbit around a follow target, looking at a look-at
// target. Its horizontal axis value turns the orbit about the target (degrees; 0 puts the
// camera behind a target that faces +z); its vertical axis value (0 to 1) slides the camera
// from the bottom sub-rig's orbit through the middle one to the top one. Each sub-rig has a
// height above the target, a radius, and a noise component whose amplitude gain scales how
// much the camera shakes there (0: not at all) and whose frequency gain how fast.
//
// Among the enabled rigs on active objects the one with the highest priority drives the
// engine's active camera each frame, after the components' updates (so the hero has moved):
// its pose, and its lens field of view. See CameraRigs.
//
// Camera collision keeps the camera out of buildings: when solid colliders on the collision
// mask lie between the look-at point and where the orbit would put the camera, the camera
// comes forward to just in front of the nearest. The follow target's own colliders never
// count.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsTypes.h"

namespace Platform::CameraRig {

struct RigNoise {
    float amplitudeGain = 0;
    float frequencyGain = 1;
};

struct SubRig {
    float height = 0;
    float radius = 0;
    RigNoise noise;
};

enum class RigLevel { Top = 0, Middle = 1, Bottom = 2 };

// Where a rig puts the camera this frame.
struct RigPose {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Engine::Vector3 lookAtPoint;
};

class FreeLookRig : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> follow;
    Engine::Ref<Engine::SceneObject> lookAt;
    float xAxisValue = 0;
    // Clamped to 0..1 when the rig is placed.
    float yAxisValue = 0.5f;
    float fieldOfView = 60;
    int priority = 0;
    std::array<SubRig, 3> rigs{SubRig{4.5f, 1.75f, {}}, SubRig{2.5f, 4, {}}, SubRig{0.4f, 3, {}}};

    bool avoidCollisions = true;
    Engine::LayerMask collisionMask = Engine::kAllLayers;
    // How far the camera keeps from what it would otherwise pass into.
    float collisionRadius = 0.2f;

    // Turns the rig by look input: adds `horizontal` degrees to the horizontal axis value,
    // wrapped into -180..180 so that endless turning stays exact, and `vertical` to the
    // vertical one, held in 0..1 so that a look pad pushed past the top or bottom orbit turns
    // the camera back at once instead of first taking back the overshoot. An amount that is not
    // a finite number is ignored.
    void AddToAxes(float horizontal, float vertical);

    SubRig& GetRig(RigLevel level) { return rigs[static_cast<size_t>(level)]; }
    // The noise component of a sub-rig.
    RigNoise& Noise(RigLevel level) { return GetRig(level).noise; }

    // The pose for this frame at game time `time`; `current` is where the camera is now (kept
    // while there is no follow target).
    RigPose Place(const RigPose& current, double time) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // The orbit's height and radius and the noise amplitude and frequency at yAxisValue.
    SubRig Blended() const;
    Engine::Vector3 AvoidCollisions(const Engine::Vector3& pivot,
                                    const Engine::Vector3& wanted) const;
};

}  // namespace Platform::CameraRig
