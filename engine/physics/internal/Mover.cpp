// Character movers: a capsule that each move sweeps against the solid objects near it and
// slides along what it meets. One broadphase query per move finds those objects; nothing else
// in the world is looked at, so the cost stays with what is near the character.
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/MoverSweep.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

// The gap a mover keeps from what it touches, so its next sweep starts apart from it.
constexpr btScalar kSkin = 0.01f;
// A move into a corner slides along one wall, then the other; more than this is jitter.
constexpr int kMaxSlides = 4;
// Pushes out of what overlaps the capsule before it moves (code put it there, or something
// moved into it); one pass is the rule, more untangle a squeeze between several objects.
constexpr int kMaxRecoveries = 4;

btTransform At(const btVector3& centre) {
    return btTransform(btQuaternion::getIdentity(), centre);
}

}  // namespace

void WorldState::GatherMoverNeighbours(const ColliderRecord& record, const btVector3& centre,
                                       btScalar reach) {
    const btBroadphaseProxy& proxy = *record.object->getBroadphaseHandle();
    MoverNeighbours neighbours;
    neighbours.self = record.object.get();
    neighbours.group = proxy.m_collisionFilterGroup;
    neighbours.mask = proxy.m_collisionFilterMask;
    neighbours.carrier = record.info.carrier;
    neighbours.found = &moverNeighbours;
    moverNeighbours.clear();
    btVector3 low, high;
    record.shape->getAabb(At(centre), low, high);
    const btVector3 grow(reach, reach, reach);
    broadphase.aabbTest(low - grow, high + grow, neighbours);
}

btVector3 WorldState::RecoverMover(const btConvexShape& capsule, btVector3 centre) const {
    for (int pass = 0; pass < kMaxRecoveries; ++pass) {
        bool pushed = false;
        for (const btCollisionObject* object : moverNeighbours) {
            btVector3 outward;
            const btScalar gap = GapTo(capsule, At(centre), *object, outward);
            if (gap >= 0) continue;
            centre += outward * (kSkin - gap);
            pushed = true;
        }
        if (!pushed) break;
    }
    return centre;
}

btVector3 WorldState::SlideMover(const btConvexShape& capsule, btVector3 centre,
                                 btVector3 move) const {
    for (int slide = 0; slide < kMaxSlides && move.length2() > SIMD_EPSILON; ++slide) {
        const SweepHit hit = SweepNearest(capsule, centre, centre + move, moverNeighbours);
        if (hit.fraction >= 1) return centre + move;
        centre += move * hit.fraction + hit.normal * kSkin;
        // What is left of the move, without the part that pushes into the surface.
        move *= 1 - hit.fraction;
        const btScalar into = move.dot(hit.normal);
        if (into < 0) move -= hit.normal * into;
    }
    return centre;
}

Vector3 WorldState::MoveCharacter(CharacterMover& mover, const Vector3& displacement) {
    ColliderRecord* record = Find(mover);
    if (!record || !record->inWorld || !record->object) return Vector3::Zero();
    Transform& transform = mover.GetTransform();
    const Vector3 start = transform.Position();
    if (start != record->pose.position) {
        // Code moved the object since: start from there.
        record->pose.position = start;
        PlaceStandalone(*record);
    }
    btCollisionObject& object = *record->object;
    const auto& capsule = static_cast<const btConvexShape&>(*record->shape);
    const btVector3 move = ToBullet(displacement);
    btVector3 centre = object.getWorldTransform().getOrigin();
    GatherMoverNeighbours(*record, centre, move.length() + 4 * kSkin);
    centre = SlideMover(capsule, RecoverMover(capsule, centre), move);
    object.setWorldTransform(At(centre));
    world.updateSingleAabb(&object);
    const Vector3 offset = Vector3::Scale(mover.Center(), record->pose.scale);
    transform.SetPosition(FromBullet(centre) - offset);
    record->pose.position = transform.Position();
    return record->pose.position - start;
}

}  // namespace Engine
