/*
 * Runs the Bullet simulation once per fixed step and holds the world's settings, gravity and the
 * layer matrix. The state lives in a WorldState, which the queries read too. A step copies changes
 * from the objects into Bullet, simulates, copies the results back and only then tells the
 * components what happened. Changing a setting also refreshes what Bullet already holds, since it
 * would otherwise keep working from the old values.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

// The hook captures `this`, so the world must outlive the fixed steps of its runtime.
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), state_(std::make_unique<WorldState>()) {
    // Inside a fixed step the runtime's frame time is the step.
    runtime.AddPhaseHook(FramePhase::FixedStep, kEngineService,
                         [this] { Step(runtime_.GetTime().deltaTime); });
}

// Defined here because unique_ptr needs the complete WorldState to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const {
    return FromBullet(state_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("Gravity that is not a number was refused; it stays as it was");
        return;
    }
    state_->world.setGravity(ToBullet(gravity));
    // Bullet passes the new gravity only to awake bodies; sleeping ones need it too.
    for (uint32_t slot : state_->activeBodies)
        state_->ApplyBodySettings(*state_->bodies[slot]);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("Layer collision " + std::to_string(layerA) + " with " + std::to_string(layerB) +
                   " refused: layers are 0 to 31");
        return;
    }
    // Writes both rows so that the matrix stays symmetric; for a layer paired with itself the
    // second write changes nothing.
    auto set = [collide](LayerMask& row, int layer) {
        row = collide ? (row | LayerBit(layer)) : (row & ~LayerBit(layer));
    };
    set(state_->layerMatrix[layerA], layerB);
    set(state_->layerMatrix[layerB], layerA);
    // Existing pairs were admitted under the old matrix; let every object be paired afresh.
    state_->ReinsertAll();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return ValidLayer(layerA) && ValidLayer(layerB) &&
           (state_->layerMatrix[layerA] & LayerBit(layerB)) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return ValidLayer(layer) ? state_->layerMatrix[layer] : 0;
}

void PhysicsWorld::ForEachStaticCollider(const std::function<void(const Collider&)>& visit) const {
    for (uint32_t slot : state_->standalone) {
        const ColliderRecord& record = *state_->colliders[slot];
        if (record.info.kind == ProxyKind::Static && !record.info.trigger) visit(*record.collider);
    }
}

void PhysicsWorld::ForEachCharacterMover(
    const std::function<void(const CharacterMover&)>& visit) const {
    for (uint32_t slot : state_->movers)
        visit(static_cast<const CharacterMover&>(*state_->colliders[slot]->collider));
}

// The order matters: handlers run last, when objects already have their new poses. Broken joints
// are gathered before any contact handler runs, but reported after the contacts. A dt of zero,
// below zero or NaN does nothing.
void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    WorldState& state = *state_;
    state.SyncBeforeStep();
    state.SyncJoints(dt);
    // No sub-steps: the runtime's fixed step is already the step.
    state.world.stepSimulation(dt, 0, dt);
    state.SyncAfterStep();
    state.CollectBrokenJoints();
    state.contacts.Collect(state.dispatcher);
    state.contacts.Deliver(state);
    state.DeliverBrokenJoints();
}

}  // namespace Engine
