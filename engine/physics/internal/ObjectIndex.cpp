// Every Bullet object we put into the world goes through Insert and Extract, which keep
// WorldState::byWorldIndex in step with Bullet's own array of collision objects. Queries look
// a candidate's collider up there by the object's array index, which lies next to the shape
// pointer they read anyway, instead of following its user pointer to a cache line of its own.
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

void WorldState::Insert(btCollisionObject& object, int layer, IndexedObject entry) {
    const int group = static_cast<int>(LayerBit(layer));
    const int mask = static_cast<int>(layerMatrix[layer]);
    if (btRigidBody* rigid = btRigidBody::upcast(&object))
        world.addRigidBody(rigid, group, mask);
    else
        world.addCollisionObject(&object, group, mask);
    // Bullet appends: the object's index is the table's end.
    byWorldIndex.push_back(entry);
}

void WorldState::Extract(btCollisionObject& object) {
    const int index = object.getWorldArrayIndex();
    if (btRigidBody* rigid = btRigidBody::upcast(&object))
        world.removeRigidBody(rigid);
    else
        world.removeCollisionObject(&object);
    // Bullet moves its last object into the freed place; so do we.
    const int last = static_cast<int>(byWorldIndex.size()) - 1;
    if (index >= 0 && index < last) byWorldIndex[index] = byWorldIndex[last];
    if (last >= 0) byWorldIndex.pop_back();
}

void WorldState::Reindex(const btCollisionObject& object, IndexedObject entry) {
    const int index = object.getWorldArrayIndex();
    if (index >= 0 && index < static_cast<int>(byWorldIndex.size())) byWorldIndex[index] = entry;
}

ColliderKey WorldState::KeyOf(const btCollisionObject& object, int childIndex) const {
    const IndexedObject& entry = byWorldIndex[object.getWorldArrayIndex()];
    if (entry.collider.slot != kNoSlot || entry.bodySlot == kNoSlot) return entry.collider;
    return bodies[entry.bodySlot]->info.ColliderAt(childIndex);
}

}  // namespace Engine
