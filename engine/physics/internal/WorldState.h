#pragma once
// The insides of PhysicsWorld: the Bullet world, the records of every registered collider and
// body, and the bookkeeping that keeps them in step with the scene. Split by responsibility
// over Registration.cpp, Standalone.cpp, Bodies.cpp, PoseSync.cpp and Mover.cpp.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/PairFilter.h"
#include "engine/physics/internal/Records.h"

namespace Engine {

class CharacterMover;
class Runtime;
class SceneObject;

struct WorldState {
    using ColliderKey = PhysicsInternal::ColliderKey;
    using ColliderRecord = PhysicsInternal::ColliderRecord;
    using BodyRecord = PhysicsInternal::BodyRecord;
    using JointRecord = PhysicsInternal::JointRecord;

    WorldState();
    ~WorldState();

    // ---- registration (Registration.cpp) ----
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // The collider is being destroyed: forget it, so its key resolves to nothing.
    void ReleaseCollider(Collider& collider);
    // Size or trigger switch changed: rebuild what depends on it.
    void ColliderChanged(Collider& collider);
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    void ReleaseBody(PhysicsBody& body);
    // Mass, kinematic mode, gravity or constraints changed.
    void BodySettingsChanged(PhysicsBody& body);

    ColliderRecord* Find(const Collider& collider) const;
    BodyRecord* Find(const PhysicsBody& body) const;
    // The live collider a key names, or null once it is gone. Inline: queries resolve every hit.
    Collider* Resolve(ColliderKey key) const {
        if (key.slot >= occupants.size()) return nullptr;
        const Occupant& occupant = occupants[key.slot];
        return occupant.serial == key.serial ? occupant.collider : nullptr;
    }
    btRigidBody* RigidOf(const PhysicsBody& body) const;

    // ---- Bullet's object array, mirrored (ObjectIndex.cpp) ----
    // What a query needs to know of a Bullet object: its collider, or the body whose parts
    // name the colliders.
    struct IndexedObject {
        ColliderKey collider;
        uint32_t bodySlot = PhysicsInternal::kNoSlot;
    };
    void Insert(btCollisionObject& object, int layer, IndexedObject entry);
    void Extract(btCollisionObject& object);
    void Reindex(const btCollisionObject& object, IndexedObject entry);
    // The collider behind a hit on `object` (a compound's child `childIndex`).
    ColliderKey KeyOf(const btCollisionObject& object, int childIndex) const;

    // ---- colliders of their own (Standalone.cpp) ----
    void AddStandalone(uint32_t slot);
    void RemoveStandalone(ColliderRecord& record);
    // Takes the object out of Bullet and puts it back, so flags and filters apply afresh.
    void ReinsertStandalone(ColliderRecord& record);
    void PlaceStandalone(ColliderRecord& record);
    void Classify(ColliderRecord& record) const;
    // Re-registers every collider on the object and below it (a body or mover came or went).
    void ReclassifyTree(SceneObject& object, const Collider* except);

    // ---- bodies (Bodies.cpp) ----
    void RebuildBodyShape(uint32_t slot);
    // New shapes for the body's colliders at the body's current scale, then a new body shape.
    void RescaleBody(uint32_t slot);
    void ApplyBodySettings(BodyRecord& record);
    void ReinsertBody(BodyRecord& record);
    // Every object out of Bullet and back in: the collision matrix changed.
    void ReinsertAll();

    // ---- keeping in step (PoseSync.cpp) ----
    void SyncBeforeStep();
    void SyncAfterStep();
    // Sorts the bodies to write back by their depth in the scene tree.
    void OrderWriteBack();
    void SyncStandalone(uint32_t slot);
    void SyncBody(uint32_t slot);
    // A new shape for the collider's current scale; true when it changed.
    bool RebuildColliderShape(uint32_t slot, const Vector3& scale);

    // ---- joints (Joints.cpp) ----
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void ReleaseJoint(Joint& joint);
    // Anchors, connection or type settings changed: rebuilt at the next step.
    void JointChanged(Joint& joint);
    btTypedConstraint* ConstraintOf(const Joint& joint) const;
    // Before a step: builds the joints whose bodies are in the world, sets break thresholds.
    void SyncJoints(float dt);
    void BuildJoint(JointRecord& record);
    // After a step: joints Bullet broke leave the simulation; their events wait for Deliver.
    void CollectBrokenJoints();
    void DeliverBrokenJoints();
    // The body leaves the world: its joints leave the simulation before its Bullet body goes.
    // When it is destroyed (`destroyed`), the joints on either side go with it.
    void DetachJoints(uint32_t bodySlot, bool destroyed);

    // ---- character movers (Mover.cpp) ----
    // Returns how far the mover actually went.
    Vector3 MoveCharacter(CharacterMover& mover, const Vector3& displacement);
    // Fills moverNeighbours with what could stop the mover within `reach` of its capsule.
    void GatherMoverNeighbours(const ColliderRecord& record, const btVector3& centre,
                               btScalar reach);
    // The centre pushed out of whatever of moverNeighbours the capsule overlaps.
    btVector3 RecoverMover(const btConvexShape& capsule, btVector3 centre) const;
    // The centre after `move`, sliding along what of moverNeighbours it meets.
    btVector3 SlideMover(const btConvexShape& capsule, btVector3 centre, btVector3 move) const;

    // The world transform of a collider of its own, from its object's pose.
    btTransform StandaloneTransform(const ColliderRecord& record) const;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PhysicsInternal::PairFilter pairFilter;
    PhysicsInternal::ContactTracker contacts;
    // Row per layer: the layers it meets.
    LayerMask layerMatrix[32];

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // Who holds each collider slot, kept apart from the records so resolving a key touches
    // one small dense array.
    struct Occupant {
        Collider* collider = nullptr;
        uint32_t serial = 0;
    };
    std::vector<Occupant> occupants;
    std::vector<uint32_t> freeColliderSlots;
    // Parallel to Bullet's collision object array (see ObjectIndex.cpp).
    std::vector<IndexedObject> byWorldIndex;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<uint32_t> freeBodySlots;
    // Slots of the colliders of their own that are in the world, synced every step.
    std::vector<uint32_t> standalone;
    // Slots of the character movers in the world, in the order they came in.
    std::vector<uint32_t> movers;
    // Slots of the bodies in the world.
    std::vector<uint32_t> activeBodies;
    // The bodies in the world in write-back order (see SyncAfterStep); rebuilt from
    // activeBodies after a body came or went.
    struct WriteEntry {
        uint32_t slot;
        int depth;
    };
    std::vector<WriteEntry> writeOrder;
    bool writeOrderDirty = false;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::vector<uint32_t> freeJointSlots;
    // The objects near the mover being moved; kept to reuse its memory.
    std::vector<const btCollisionObject*> moverNeighbours;
    // Joints broken in the last step, told after it.
    std::vector<Ref<Joint>> brokenJoints;
    uint32_t nextSerial = 1;
};

}  // namespace Engine
