// Colliders that are Bullet objects of their own: static geometry, triggers, parts carried by
// a body or mover above them, and movers.
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

// Replaces the whole flag word, so a flag set elsewhere on the object does not survive this call.
// A trigger that is also a mover ends up kinematic, character and without contact response, all
// three at once.
void ApplyFlags(btCollisionObject& object, const ProxyInfo& info) {
    int flags = 0;
    switch (info.kind) {
        case ProxyKind::Static:
            flags = btCollisionObject::CF_STATIC_OBJECT;
            break;
        case ProxyKind::Mover:
            flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT;
            break;
        default:
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
    }
    if (info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Asleep, a static object costs nothing per step: Bullet skips its bounds, and we refresh
    // them when it moves. Moving parts stay awake so they meet resting bodies.
    object.forceActivationState(info.kind == ProxyKind::Static ? ISLAND_SLEEPING
                                                               : DISABLE_DEACTIVATION);
}

}  // namespace

// Derives record.info from the scene as it stands now. Starting at the collider's own object and
// climbing to the root, the nearest body or mover that is in the world becomes the carrier; on one
// object the body is asked before the mover.
void WorldState::Classify(ColliderRecord& record) const {
    Collider& collider = *record.collider;
    ProxyInfo& info = record.info;
    info.trigger = collider.IsTrigger();
    info.dynamic = false;
    info.shapeless = false;
    info.collider = record.Key(collider.handle_.slot);
    info.parts.clear();
    if (record.mover) {
        info.kind = ProxyKind::Mover;
        // A mover names itself as carrier, so it and the colliders attached below it hold the same
        // number: with serial 7, both read 7.
        info.carrier = record.serial;
        return;
    }
    info.kind = ProxyKind::Static;
    info.carrier = 0;
    for (SceneObject* object = &collider.GetSceneObject(); object; object = object->Parent()) {
        if (PhysicsBody* body = object->GetComponent<PhysicsBody>()) {
            const BodyRecord* carrier = Find(*body);
            // A body that is registered but not in the world carries nothing; the climb goes on
            // past it to whatever stands higher.
            if (carrier && carrier->inWorld) {
                info.kind = ProxyKind::Attached;
                info.carrier = carrier->serial;
                return;
            }
        }
        if (CharacterMover* mover = object->GetComponent<CharacterMover>()) {
            const ColliderRecord* carrier = Find(*mover);
            if (carrier && carrier->inWorld && carrier != &record) {
                info.kind = ProxyKind::Attached;
                info.carrier = carrier->serial;
                return;
            }
        }
    }
}

// A mover takes the scaled centre without rotation, which keeps its shape upright however its
// object is turned. With centre (0, 1, 0), scale 2 and the object turned 180 degrees about z, a
// mover's offset stays (0, 2, 0) while that of other colliders becomes (0, -2, 0).
btTransform WorldState::StandaloneTransform(const ColliderRecord& record) const {
    Vector3 offset = Vector3::Scale(record.collider->Center(), record.pose.scale);
    if (record.mover) return ToBullet(record.pose.position + offset, Quaternion::Identity());
    return ToBullet(record.pose.position + record.pose.rotation * offset, record.pose.rotation);
}

void WorldState::PlaceStandalone(ColliderRecord& record) {
    record.object->setWorldTransform(StandaloneTransform(record));
    // Without a broadphase handle there are no bounds to refresh yet; that is the case when
    // AddStandalone places the object ahead of Insert.
    if (record.object->getBroadphaseHandle()) world.updateSingleAabb(record.object.get());
}

// Expects record.shape and record.pose.scale to be set already: position, rotation and layer are
// read here, the scale is not, yet the placement uses it.
void WorldState::AddStandalone(uint32_t slot) {
    ColliderRecord& record = *colliders[slot];
    Classify(record);
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    // Points into the record itself, so the record must outlive the object. Records sit behind
    // unique_ptr, so growth of the colliders vector does not move them.
    object.setUserPointer(&record.info);
    const Transform& transform = record.collider->GetTransform();
    record.pose.position = transform.Position();
    record.pose.rotation = transform.Rotation();
    record.pose.layer = record.collider->GetSceneObject().Layer();
    ApplyFlags(object, record.info);
    PlaceStandalone(record);
    Insert(object, record.pose.layer, {record.info.collider});
    record.listIndex = static_cast<int>(standalone.size());
    standalone.push_back(slot);
}

void WorldState::RemoveStandalone(ColliderRecord& record) {
    if (!record.object) return;
    // Bullet's world refers to the object by raw pointer, so it has to leave the world before it
    // is destroyed.
    Extract(*record.object);
    record.object.reset();
    // The last slot fills the gap, so removal needs no search but does not keep the order.
    // Removing slot 4 from [4, 9, 2] gives [2, 9], and the record of slot 2 now has listIndex 0.
    uint32_t moved = standalone.back();
    standalone[record.listIndex] = moved;
    colliders[moved]->listIndex = record.listIndex;
    standalone.pop_back();
    // Set last because, when the record was itself the final entry, the line that updates the
    // moved record has just written its old index back.
    record.listIndex = -1;
}

// Uses the classification and layer already in the record, so callers refresh those first. The
// object and its listIndex stay as they are.
void WorldState::ReinsertStandalone(ColliderRecord& record) {
    btCollisionObject& object = *record.object;
    Extract(object);
    ApplyFlags(object, record.info);
    Insert(object, record.pose.layer, {record.info.collider});
}

void WorldState::ReclassifyTree(SceneObject& object, const Collider* except) {
    for (Collider* collider : object.GetComponentsInChildren<Collider>(true)) {
        ColliderRecord* record = collider == except ? nullptr : Find(*collider);
        // Colliders without a Bullet object of their own are passed over, and so are movers, whose
        // classification does not depend on what is above them.
        if (!record || !record->inWorld || !record->object || record->mover) continue;
        ProxyKind kind = record->info.kind;
        uint32_t carrier = record->info.carrier;
        Classify(*record);
        // The carrier is compared as well as the kind: a part passing from carrier 5 to carrier 8
        // stays Attached but still has to go in afresh. Unchanged colliders are spared the trip.
        if (kind != record->info.kind || carrier != record->info.carrier)
            ReinsertStandalone(*record);
    }
}

void WorldState::ReinsertAll() {
    // Reinserting leaves the standalone list itself untouched, so walking it here is sound.
    for (uint32_t slot : standalone)
        ReinsertStandalone(*colliders[slot]);
    for (uint32_t slot : activeBodies)
        ReinsertBody(*bodies[slot]);
}

}  // namespace Engine
