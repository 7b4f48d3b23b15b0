// Registration of colliders and bodies: slots, keys, and which Bullet object a collider joins.
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

WorldState::WorldState() {
    // Static colliders keep their bounds until they move; we refresh those ourselves.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet asks the filter when a pair is added, not again for pairs it already holds, so it is
    // set while the world is empty.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    for (LayerMask& row : layerMatrix)
        row = kAllLayers;
}

WorldState::~WorldState() {
    // Components take their objects out as they go; whatever is left goes before the world,
    // constraints before the bodies they hold.
    for (auto& record : joints) {
        if (record && record->constraint) world.removeConstraint(record->constraint.get());
    }
    for (auto& record : colliders) {
        // Bullet clears the broadphase handle when an object leaves the world, so a handle here
        // means the object is still in it.
        if (record && record->object && record->object->getBroadphaseHandle())
            Extract(*record->object);
    }
    for (auto& record : bodies) {
        if (record && record->rigid && record->inWorld) Extract(*record->rigid);
    }
}

// Null for a handle that is unset, out of range or stale. The serial catches a reused slot: a
// handle with slot 3 and serial 7 finds nothing once slot 3 holds serial 12.
WorldState::ColliderRecord* WorldState::Find(const Collider& collider) const {
    const PhysicsHandle& handle = collider.handle_;
    if (!handle.Valid() || handle.slot >= colliders.size()) return nullptr;
    ColliderRecord* record = colliders[handle.slot].get();
    return record && record->serial == handle.serial ? record : nullptr;
}

WorldState::BodyRecord* WorldState::Find(const PhysicsBody& body) const {
    const PhysicsHandle& handle = body.handle_;
    if (!handle.Valid() || handle.slot >= bodies.size()) return nullptr;
    BodyRecord* record = bodies[handle.slot].get();
    return record && record->serial == handle.serial ? record : nullptr;
}

btRigidBody* WorldState::RigidOf(const PhysicsBody& body) const {
    BodyRecord* record = Find(body);
    return record && record->inWorld ? record->rigid.get() : nullptr;
}

// Registration happens once, entering the world as often as needed: slot and serial survive
// RemoveCollider, so keys stay good while a collider is out. A solid collider joins the body on
// its own object if that body is in the world; triggers, movers and the rest stand alone.
void WorldState::AddCollider(Collider& collider) {
    if (!Find(collider)) {
        uint32_t slot = TakeSlot(colliders, freeColliderSlots);
        ColliderRecord& fresh = *colliders[slot];
        fresh.collider = &collider;
        // Colliders and bodies draw from one counter, because ProxyInfo::carrier may hold the
        // serial of either a mover or a body and the two must not be confused.
        fresh.serial = nextSerial++;
        fresh.mover = dynamic_cast<CharacterMover*>(&collider) != nullptr;
        occupants.resize(colliders.size());
        occupants[slot] = {&collider, fresh.serial};
        collider.handle_.Set(slot, fresh.serial);
    }
    const uint32_t slot = collider.handle_.slot;
    ColliderRecord& record = *colliders[slot];
    if (record.inWorld) return;
    record.inWorld = true;
    SceneObject& object = collider.GetSceneObject();
    record.pose.scale = AbsoluteScale(object.transform.LossyScale());
    record.shape = BuildShape(collider.Dimensions(record.pose.scale));
    if (!collider.IsTrigger() && !record.mover) {
        PhysicsBody* body = object.GetComponent<PhysicsBody>();
        BodyRecord* bodyRecord = body ? Find(*body) : nullptr;
        if (bodyRecord && bodyRecord->inWorld) {
            // The rebuild is told only the body's slot, so the link from the collider has to be in
            // place before the call.
            record.bodySlot = body->handle_.slot;
            RebuildBodyShape(record.bodySlot);
            return;
        }
    }
    AddStandalone(slot);
    if (record.mover) {
        movers.push_back(slot);
        // What hangs below a mover is carried by it, so the tree is classified again once the
        // mover is in, and in RemoveCollider once it is out.
        ReclassifyTree(object, &collider);
    }
}

void WorldState::RemoveCollider(Collider& collider) {
    ColliderRecord* record = Find(collider);
    if (!record || !record->inWorld) return;
    record->inWorld = false;
    if (record->bodySlot != kNoSlot) {
        uint32_t body = record->bodySlot;
        record->bodySlot = kNoSlot;
        RebuildBodyShape(body);  // before the shape goes: the body still points at it
    } else {
        RemoveStandalone(*record);
    }
    record->shape.reset();
    if (record->mover) {
        std::erase(movers, collider.handle_.slot);
        ReclassifyTree(collider.GetSceneObject(), &collider);
    }
}

// The order matters: RemoveCollider finds the record through the handle, so the record, the
// occupant entry and the handle are cleared only afterwards. From then on the slot can go to
// another collider.
void WorldState::ReleaseCollider(Collider& collider) {
    ColliderRecord* record = Find(collider);
    if (!record) return;
    RemoveCollider(collider);
    const uint32_t slot = collider.handle_.slot;
    colliders[slot].reset();
    occupants[slot] = {};
    freeColliderSlots.push_back(slot);
    collider.handle_.Reset();
}

void WorldState::ColliderChanged(Collider& collider) {
    ColliderRecord* record = Find(collider);
    if (!record || !record->inWorld) return;
    // Slot and serial stay the same, but the shape is built anew and the choice between part and
    // standalone is made again: a part that has become a trigger leaves its body here.
    RemoveCollider(collider);
    AddCollider(collider);
}

void WorldState::AddBody(PhysicsBody& body) {
    if (!Find(body)) {
        uint32_t slot = TakeSlot(bodies, freeBodySlots);
        bodies[slot]->body = &body;
        bodies[slot]->serial = nextSerial++;
        body.handle_.Set(slot, bodies[slot]->serial);
    }
    const uint32_t slot = body.handle_.slot;
    BodyRecord& record = *bodies[slot];
    if (record.inWorld) return;
    SceneObject& object = body.GetSceneObject();
    record.inWorld = true;
    record.pose = {object.transform.Position(), object.transform.Rotation(),
                   AbsoluteScale(object.transform.LossyScale()), object.Layer()};
    // A body without solid colliders still falls; it wears a tiny sphere that touches nothing.
    if (!record.placeholder) record.placeholder = std::make_unique<btSphereShape>(0.01f);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, record.placeholder.get());
    info.m_startWorldTransform = ToBullet(record.pose.position, record.pose.rotation);
    record.rigid = std::make_unique<btRigidBody>(info);
    // The table holds its records by unique_ptr, so this address stays good when `bodies` grows;
    // the reset of info below writes into the same place.
    record.rigid->setUserPointer(&record.info);
    record.info = ProxyInfo{};
    record.info.kind = ProxyKind::Body;
    record.info.carrier = record.serial;

    // The object's solid colliders leave the world as objects of their own and become parts.
    for (Collider* collider : object.GetComponents<Collider>()) {
        ColliderRecord* part = Find(*collider);
        // A collider not yet in the world is skipped because AddCollider will find this body,
        // already marked inWorld, when its turn comes.
        if (!part || !part->inWorld || part->mover || collider->IsTrigger() ||
            part->bodySlot != kNoSlot)
            continue;
        RemoveStandalone(*part);
        part->bodySlot = slot;
    }
    // Before Insert, since the index entry copies info.collider as the rebuild leaves it. Where
    // that is empty, KeyOf goes through the body slot to the parts instead.
    RebuildBodyShape(slot);
    Insert(*record.rigid, record.pose.layer, {record.info.collider, slot});
    record.listIndex = static_cast<int>(activeBodies.size());
    activeBodies.push_back(slot);
    writeOrderDirty = true;
    if (!body.kinematic_) {
        btRigidBody& rigid = *record.rigid;
        // The factors work per axis: a linear factor of (1, 0, 1) turns a pending velocity of (2,
        // 5, 0) into (2, 0, 0).
        rigid.setLinearVelocity(ToBullet(body.pendingVelocity_) * rigid.getLinearFactor());
        rigid.setAngularVelocity(ToBullet(body.pendingAngularVelocity_) * rigid.getAngularFactor());
    }
    // Cleared for kinematic bodies too, so an old velocity does not come out at a later AddBody.
    body.pendingVelocity_ = body.pendingAngularVelocity_ = Vector3::Zero();
    ReclassifyTree(object, nullptr);
}

void WorldState::RemoveBody(PhysicsBody& body) {
    BodyRecord* record = Find(body);
    if (!record || !record->inWorld) return;
    // Constraints refer to the rigid body, so the joints let go before it is extracted and
    // destroyed.
    DetachJoints(body.handle_.slot, false);
    Extract(*record->rigid);
    record->inWorld = false;
    // The last entry fills the gap: when slot 4 leaves {4, 7, 9}, the list becomes {9, 7} and the
    // body in slot 9 gets listIndex 0. If the leaving body is itself the last, the -1 has to be
    // written after this.
    uint32_t moved = activeBodies.back();
    activeBodies[record->listIndex] = moved;
    bodies[moved]->listIndex = record->listIndex;
    activeBodies.pop_back();
    record->listIndex = -1;
    writeOrderDirty = true;

    std::vector<uint32_t> parts;
    parts.swap(record->members);
    record->info.parts.clear();
    record->info.collider = {};
    // The rigid body goes before the compound it points at. The parts' own shapes belong to the
    // collider records and outlast both.
    record->rigid.reset();
    record->compound.reset();
    SceneObject& object = body.GetSceneObject();
    // The parts stay where they are as static colliders, unless they are leaving too.
    for (uint32_t part : parts) {
        ColliderRecord& partRecord = *colliders[part];
        partRecord.bodySlot = kNoSlot;
        // A part that stays keeps its shape and its inWorld flag. One that leaves drops both, so a
        // later RemoveCollider does nothing and a later AddCollider builds it afresh.
        if (object.ActiveInHierarchy() && partRecord.collider->IsActiveAndEnabled()) {
            AddStandalone(part);
        } else {
            partRecord.inWorld = false;
            partRecord.shape.reset();
        }
    }
    ReclassifyTree(object, nullptr);
}

void WorldState::ReleaseBody(PhysicsBody& body) {
    if (!Find(body)) return;
    // Needed here as well, because RemoveBody returns before its own call when the body is already
    // out of the world.
    DetachJoints(body.handle_.slot, true);
    RemoveBody(body);
    const uint32_t slot = body.handle_.slot;
    bodies[slot].reset();
    freeBodySlots.push_back(slot);
    body.handle_.Reset();
}

void WorldState::BodySettingsChanged(PhysicsBody& body) {
    BodyRecord* record = Find(body);
    if (!record || !record->inWorld) return;
    // Switching between kinematic and dynamic changes which pairs the filter wants.
    if (record->info.dynamic == body.kinematic_)
        ReinsertBody(*record);
    else
        ApplyBodySettings(*record);
}

}  // namespace Engine
