// Character movers: a ghost capsule moved by Bullet's kinematic character controller.
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

// The controller steps up ledges only while it falls under its own gravity, which we keep at
// zero (callers add gravity to their displacement); the value matters little.
constexpr float StepHeight = 0.3f;

}  // namespace

void WorldState::CreateMoverParts(ColliderRecord& record) {
    if (!record.object) record.object = std::make_unique<btPairCachingGhostObject>();
    auto* ghost = static_cast<btPairCachingGhostObject*>(record.object.get());
    ghost->setCollisionShape(record.shape.get());
    record.controller = std::make_unique<btKinematicCharacterController>(
        ghost, static_cast<btConvexShape*>(record.shape.get()), StepHeight, btVector3(0, 1, 0));
    record.controller->setGravity(btVector3(0, 0, 0));
    // Sweep the whole world, not only what overlapped the ghost at the last step: a long move
    // would otherwise pass through anything beyond the ghost's old bounds.
    record.controller->setUseGhostSweepTest(false);
}

Vector3 WorldState::MoveCharacter(CharacterMover& mover, const Vector3& displacement,
                                  float deltaTime) {
    ColliderRecord* record = Find(mover);
    if (!record || !record->inWorld || !record->controller) return Vector3::Zero();
    Transform& transform = mover.GetTransform();
    const Vector3 start = transform.Position();
    if (start != record->pose.position) {
        // Code moved the object since: start from there.
        record->pose.position = start;
        PlaceStandalone(*record);
    }
    btKinematicCharacterController& controller = *record->controller;
    controller.setWalkDirection(ToBullet(displacement));
    controller.preStep(&world);
    controller.playerStep(&world, deltaTime > 0 ? deltaTime : 1.0f / 60.0f);
    const btVector3 centre = record->object->getWorldTransform().getOrigin();
    const Vector3 offset = Vector3::Scale(mover.Center(), record->pose.scale);
    transform.SetPosition(FromBullet(centre) - offset);
    record->pose.position = transform.Position();
    world.updateSingleAabb(record->object.get());
    return record->pose.position - start;
}

}  // namespace Engine
