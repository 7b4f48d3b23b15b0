#pragma once
// Plain types shared by the physics API: layer masks, query options, hits, contacts, force
// modes and body constraints.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class PhysicsBody;
class SceneObject;

// One bit per physics layer 0..31.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// The mask of one layer; 0 for a layer outside 0..31.
inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

// Whether a query reports trigger volumes. Queries leave them out unless asked, so that a
// trigger never blocks a ray or a line of sight by accident.
enum class QueryTriggers { Ignore, Include };

// The nearest hit of a ray cast or a sphere sweep. The collider pointer describes the world at
// the moment of the query: keep a Ref<Collider> for anything held past the current frame.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    SceneObject& Object() const;
    // The body that moves the collider, if any.
    PhysicsBody* Body() const;
};

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards the receiving one.
    Vector3 normal;
    // Negative while the two overlap.
    float separation = 0;
};

// What a component hears when a contact begins or ends. The pointers are valid for the
// duration of the call.
struct Contact {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;  // the other collider
    // Up to four points when a contact begins; empty when it ends.
    std::vector<ContactPoint> points;

    SceneObject& OtherObject() const;
};

// How AddForce interprets its vector.
enum class ForceMode {
    Force,          // newtons, spread over the next physics step
    Acceleration,   // metres per second squared over the next step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange  // metres per second, at once, whatever the mass
};

// Per-axis locks of a body's motion, in world axes.
enum class BodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(BodyConstraints set, BodyConstraints flag) {
    return (set & flag) == flag;
}

}  // namespace Engine
