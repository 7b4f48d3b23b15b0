#pragma once
// What the physics world keeps per collider and per body, next to the Bullet objects it made
// for them.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btTypedConstraint;

namespace Engine {
class Collider;
class Joint;
class PhysicsBody;
}  // namespace Engine

namespace Engine::PhysicsInternal {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// Names one collider for as long as it lives: its slot and the serial it was given there.
struct ColliderKey {
    uint32_t slot = kNoSlot;
    uint32_t serial = 0;
};

enum class ProxyKind : uint8_t {
    Static,    // a collider nothing moves
    Attached,  // a collider of its own that a body or mover above it carries
    Body,      // a rigid body (its shape made of the solid colliders on its object)
    Mover      // a character mover's capsule
};

// What the world knows about one Bullet collision object, reached through the object's user
// pointer. It lives in the same record as the Bullet object and so never outlives it; it names
// colliders by key, never by pointer.
struct ProxyInfo {
    ProxyKind kind = ProxyKind::Static;
    bool trigger = false;
    bool dynamic = false;    // a simulated body, not a kinematic one
    bool shapeless = false;  // a body without solid colliders: it falls but touches nothing
    uint32_t carrier = 0;    // serial of the body or mover that carries it; 0 when none
    // The collider behind the object, or, for a compound shape, one per child. Kept inline
    // for the common single case: queries look it up for every candidate.
    ColliderKey collider;
    std::vector<ColliderKey> parts;

    ColliderKey ColliderAt(int childIndex) const {
        if (parts.empty()) return collider;
        if (childIndex < 0 || childIndex >= static_cast<int>(parts.size())) return parts.front();
        return parts[childIndex];
    }
};

inline const ProxyInfo* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<const ProxyInfo*>(object->getUserPointer()) : nullptr;
}

// The pose a collider or body had when the world last looked, to tell what code changed.
struct SyncedPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int layer = 0;
};

struct ColliderRecord {
    // First, side by side: what a query reads for every candidate (the info through the
    // object's user pointer, then the occupant and serial to resolve the key).
    Collider* collider = nullptr;  // the slot's occupant; null once it is destroyed
    uint32_t serial = 0;
    ProxyInfo info;
    bool inWorld = false;
    bool mover = false;
    std::unique_ptr<btCollisionShape> shape;  // built for pose.scale
    SyncedPose pose;
    // A collider of its own (static, attached, mover):
    std::unique_ptr<btCollisionObject> object;
    int listIndex = -1;  // in WorldState::standalone
    // Part of a body's shape:
    uint32_t bodySlot = kNoSlot;

    ColliderKey Key(uint32_t slot) const { return {slot, serial}; }
};

struct BodyRecord {
    PhysicsBody* body = nullptr;
    uint32_t serial = 0;
    bool inWorld = false;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;      // when the shape has several parts or offsets
    std::unique_ptr<btCollisionShape> placeholder;  // for a body without solid colliders
    ProxyInfo info;
    std::vector<uint32_t> members;  // collider slots, in compound child order
    int listIndex = -1;             // in WorldState::activeBodies
    SyncedPose pose;
};

// A free slot of a record table (a fresh record in it), reusing freed slots first.
template <class Record>
uint32_t TakeSlot(std::vector<std::unique_ptr<Record>>& records, std::vector<uint32_t>& free) {
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(records.size());
        records.emplace_back();
    }
    records[slot] = std::make_unique<Record>();
    return slot;
}

// Names the body a joint was last built on, to tell whether a body being destroyed is it.
struct BodyKey {
    uint32_t slot = kNoSlot;
    uint32_t serial = 0;
};

struct JointRecord {
    Joint* joint = nullptr;
    uint32_t serial = 0;
    bool inWorld = false;  // enabled on an active object: wants to be in the simulation
    std::unique_ptr<btTypedConstraint> constraint;
    BodyKey own, other;  // other.slot is kNoSlot for a joint to the world
};

}  // namespace Engine::PhysicsInternal
