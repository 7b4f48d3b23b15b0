// Keeping Bullet and the scene in step: before a step, what code changed (poses, scales,
// layers) goes into Bullet; after it, dynamic bodies move their objects.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

void WorldState::SyncBeforeStep() {
    for (size_t i = 0; i < standalone.size(); ++i)
        SyncStandalone(standalone[i]);
    for (size_t i = 0; i < activeBodies.size(); ++i)
        SyncBody(activeBodies[i]);
}

bool WorldState::RebuildColliderShape(uint32_t slot, const Vector3& scale) {
    ColliderRecord& record = *colliders[slot];
    if (scale == record.pose.scale) return false;
    record.pose.scale = scale;
    std::unique_ptr<btCollisionShape> old = std::move(record.shape);
    record.shape = BuildShape(record.collider->Dimensions(scale));
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                              &dispatcher);
    return true;  // `old` goes here, after nothing points at it
}

void WorldState::SyncStandalone(uint32_t slot) {
    ColliderRecord& record = *colliders[slot];
    const SceneObject& object = record.collider->GetSceneObject();
    const Transform::WorldPose current = object.transform.World();
    const Vector3& position = current.position;
    const Quaternion& rotation = current.rotation;
    bool moved = position != record.pose.position || rotation != record.pose.rotation;
    if (RebuildColliderShape(slot, AbsoluteScale(current.scale))) moved = true;
    int layer = object.Layer();
    if (layer != record.pose.layer) {
        record.pose.layer = layer;
        ReinsertStandalone(record);
    }
    if (!moved) return;
    record.pose.position = position;
    record.pose.rotation = rotation;
    if (record.info.kind == ProxyKind::Static) {
        // A static collider that moves may have been put under a body meanwhile.
        uint32_t carrier = record.info.carrier;
        Classify(record);
        if (carrier != record.info.carrier) ReinsertStandalone(record);
    }
    PlaceStandalone(record);
}

void WorldState::SyncBody(uint32_t slot) {
    BodyRecord& record = *bodies[slot];
    const PhysicsBody& body = *record.body;
    const Transform::WorldPose current = body.GetTransform().World();
    Vector3 scale = AbsoluteScale(current.scale);
    if (scale != record.pose.scale) {
        record.pose.scale = scale;
        RescaleBody(slot);
    }
    int layer = body.GetSceneObject().Layer();
    if (layer != record.pose.layer) {
        record.pose.layer = layer;
        ReinsertBody(record);
    }
    const Vector3& position = current.position;
    const Quaternion& rotation = current.rotation;
    if (position == record.pose.position && rotation == record.pose.rotation) return;
    record.pose.position = position;
    record.pose.rotation = rotation;
    btRigidBody& rigid = *record.rigid;
    // A kinematic body's velocity comes from this move (Bullet compares with the last pose);
    // a dynamic one is teleported where code put it.
    rigid.setWorldTransform(ToBullet(position, rotation));
    if (!body.IsKinematic()) {
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        rigid.activate(true);
    }
    world.updateSingleAabb(&rigid);
}

namespace {

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* parent = object.Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}

}  // namespace

void WorldState::OrderWriteBack() {
    if (writeOrderDirty) {
        writeOrder.clear();
        for (uint32_t slot : activeBodies)
            writeOrder.push_back({slot, 0});
        writeOrderDirty = false;
    }
    // Depths change when code re-parents anything above a body; looking is cheaper than
    // being told, and the list stays sorted unless that happened.
    bool sorted = true;
    for (size_t i = 0; i < writeOrder.size(); ++i) {
        writeOrder[i].depth = Depth(bodies[writeOrder[i].slot]->body->GetSceneObject());
        if (i > 0 && writeOrder[i].depth < writeOrder[i - 1].depth) sorted = false;
    }
    if (!sorted) {
        std::stable_sort(
            writeOrder.begin(), writeOrder.end(),
            [](const WriteEntry& a, const WriteEntry& b) { return a.depth < b.depth; });
    }
}

void WorldState::SyncAfterStep() {
    // Parents first: a child's world pose is set through its parent's, so a parent written
    // after it would carry it off the pose Bullet gave it.
    OrderWriteBack();
    for (const WriteEntry& entry : writeOrder) {
        BodyRecord& record = *bodies[entry.slot];
        if (record.body->IsKinematic() || !record.rigid->isActive()) continue;
        const btTransform& pose = record.rigid->getWorldTransform();
        Transform& transform = record.body->GetTransform();
        // What the transform holds now: for a child the round trip through the parent may
        // round differently from what Bullet gave.
        const Transform::WorldPose written = transform.PlaceAndGetWorld(
            FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        record.pose.position = written.position;
        record.pose.rotation = written.rotation;
    }
}

}  // namespace Engine
