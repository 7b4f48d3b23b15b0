// Rigid bodies: their shape from the colliders on their object, and their motion settings.
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

// A locked axis gives 0 and a free one 1, because Bullet multiplies motion by these factors: locks
// on X and Z give (0, 1, 0).
btVector3 FreedAxes(BodyConstraints constraints, BodyConstraints x, BodyConstraints y,
                    BodyConstraints z) {
    return btVector3(HasConstraint(constraints, x) ? 0.0f : 1.0f,
                     HasConstraint(constraints, y) ? 0.0f : 1.0f,
                     HasConstraint(constraints, z) ? 0.0f : 1.0f);
}

}  // namespace

// Gathers the colliders attached to this slot, chooses a shape for them, swaps it into the Bullet
// body and applies the settings again, since inertia follows from the shape. Members and parts are
// filled in the same order, so one index means the same collider in both.
void WorldState::RebuildBodyShape(uint32_t slot) {
    BodyRecord& record = *bodies[slot];
    SceneObject& object = record.body->GetSceneObject();
    record.members.clear();
    record.info.parts.clear();
    record.info.collider = {};
    for (Collider* collider : object.GetComponents<Collider>()) {
        ColliderRecord* part = Find(*collider);
        if (part && part->inWorld && part->bodySlot == slot) {
            record.members.push_back(collider->handle_.slot);
            record.info.parts.push_back(part->Key(collider->handle_.slot));
        }
    }
    // A single part needs no child table: its key goes inline.
    if (record.info.parts.size() == 1) {
        record.info.collider = record.info.parts.front();
        record.info.parts.clear();
    }
    // Read before the flag is overwritten; the comparison at the end decides whether the body must
    // be reinserted.
    const bool wasShapeless = record.info.shapeless;
    record.info.shapeless = record.members.empty();

    std::unique_ptr<btCompoundShape> compound;
    // With no members the placeholder stays, so the Bullet body has a shape even when no collider
    // is attached.
    btCollisionShape* shape = record.placeholder.get();
    // One centred collider lends its own shape directly. An off-centre one still needs a compound,
    // because only a child transform can carry the offset.
    if (record.members.size() == 1 &&
        colliders[record.members[0]]->collider->Center() == Vector3()) {
        shape = colliders[record.members[0]]->shape.get();
    } else if (!record.members.empty()) {
        // Child order is member order, so a contact's child index names the collider.
        compound = std::make_unique<btCompoundShape>();
        for (uint32_t member : record.members) {
            const ColliderRecord& part = *colliders[member];
            // The centre is in unscaled units: (0, 1, 0) under a scale of (2, 3, 2) puts the child
            // at (0, 3, 0).
            Vector3 offset = Vector3::Scale(part.collider->Center(), part.pose.scale);
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(offset)),
                                    part.shape.get());
        }
        shape = compound.get();
    }
    record.rigid->setCollisionShape(shape);
    // Without a broadphase handle the body is not in Bullet's world and has no pairs or bounds to
    // refresh.
    if (btBroadphaseProxy* proxy = record.rigid->getBroadphaseHandle()) {
        // Pairs keep algorithms made for the old shape; have them made afresh.
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        world.updateSingleAabb(record.rigid.get());
        Reindex(*record.rigid, {record.info.collider, slot});
    }
    record.compound = std::move(compound);  // the old compound goes only now nothing uses it
    if (record.inWorld && record.rigid->getBroadphaseHandle() &&
        wasShapeless != record.info.shapeless)
        ReinsertBody(record);
    else
        ApplyBodySettings(record);
}

// The old shapes are kept until RebuildBodyShape returns, because the Bullet body or its compound
// points at them until the new shape is set. The new scale is stored first, as both BuildShape and
// the child offsets use it.
void WorldState::RescaleBody(uint32_t slot) {
    BodyRecord& record = *bodies[slot];
    std::vector<std::unique_ptr<btCollisionShape>> old;
    for (uint32_t member : record.members) {
        ColliderRecord& part = *colliders[member];
        part.pose.scale = record.pose.scale;
        old.push_back(std::move(part.shape));
        part.shape = BuildShape(part.collider->Dimensions(part.pose.scale));
    }
    RebuildBodyShape(slot);
}

void WorldState::ApplyBodySettings(BodyRecord& record) {
    const PhysicsBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    // The three flags decided here are cleared first, so nothing lingers from an earlier kinematic
    // or shapeless state.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (record.info.shapeless) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body.kinematic_) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        // After setMassProps, which marks every massless body static.
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Inertia comes from the shape now set on the body, so a new shape has to be in place
        // before this runs.
        btVector3 inertia(0, 0, 0);
        rigid.getCollisionShape()->calculateLocalInertia(body.mass_, inertia);
        rigid.setMassProps(body.mass_, inertia);
        rigid.setCollisionFlags(flags);
        // A body that was kinematic would otherwise never fall asleep: Bullet's ordinary state
        // changes do not leave DISABLE_DEACTIVATION.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION)
            rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    rigid.updateInertiaTensor();
    rigid.setDamping(body.linearDamping_, body.angularDamping_);
    // The flag matters as well as the value: Bullet gives world gravity to a body added without
    // it. This follows setMassProps because setGravity turns the acceleration into a force using
    // the mass.
    if (body.useGravity_) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(world.getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    const BodyConstraints locks = body.constraints_;
    rigid.setLinearFactor(FreedAxes(locks, BodyConstraints::FreezePositionX,
                                    BodyConstraints::FreezePositionY,
                                    BodyConstraints::FreezePositionZ));
    rigid.setAngularFactor(FreedAxes(locks, BodyConstraints::FreezeRotationX,
                                     BodyConstraints::FreezeRotationY,
                                     BodyConstraints::FreezeRotationZ));
    // A lock stops the motion along its axis at once, not only what forces would add.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
    // ContactTracker reads this to drop solid contacts in which neither side is dynamic.
    record.info.dynamic = !body.kinematic_;
}

// Settings change while the body is out of the world, so Insert meets it with its new flags and
// mass already in place.
void WorldState::ReinsertBody(BodyRecord& record) {
    Extract(*record.rigid);
    ApplyBodySettings(record);
    Insert(*record.rigid, record.pose.layer, {record.info.collider, record.body->handle_.slot});
}

}  // namespace Engine
