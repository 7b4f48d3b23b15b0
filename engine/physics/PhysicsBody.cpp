/*
 * Stores a body's settings and passes motion requests to its Bullet body while it has one. Rigid
 * is the gate: it looks the Bullet body up on each call and gives null when the handle is invalid
 * or the world is gone. Settings are stored first and then reported through SettingsChanged.
 * Velocities fall back on pending values while there is no Bullet body, whereas forces are
 * dropped. The explosion and relative forces are reduced to a world vector and end in AddForce.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PhysicsBody::~PhysicsBody() {
    if (!handle_.Valid()) return;
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().ReleaseBody(*this);
}

void PhysicsBody::OnEnable() {
    GetRuntime().Service<PhysicsWorld>().State().AddBody(*this);
}

void PhysicsBody::OnDisable() {
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().RemoveBody(*this);
}

btRigidBody* PhysicsBody::Rigid() const {
    if (!handle_.Valid()) return nullptr;
    PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>();
    return world ? world->State().RigidOf(*this) : nullptr;
}

void PhysicsBody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error("Mass " + std::to_string(mass) + " refused on \"" + Name() +
                   "\": a mass must be a positive number; it stays " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void PhysicsBody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    SettingsChanged();
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    SettingsChanged();
}

void PhysicsBody::SetDamping(float linear, float angular) {
    auto clamped = [](float value) {
        // The finite test comes first because clamp would let NaN through. So 1.7 becomes 1 and
        // -0.2 becomes 0, while NaN and infinity both become 0.
        return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    };
    linearDamping_ = clamped(linear);
    angularDamping_ = clamped(angular);
    SettingsChanged();
}

void PhysicsBody::SetConstraints(BodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

void PhysicsBody::SettingsChanged() {
    if (!handle_.Valid()) return;
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().BodySettingsChanged(*this);
}

Vector3 PhysicsBody::Velocity() const {
    btRigidBody* rigid = Rigid();
    return rigid ? FromBullet(rigid->getLinearVelocity()) : pendingVelocity_;
}

void PhysicsBody::SetVelocity(const Vector3& velocity) {
    if (!Finite(velocity)) {
        Log::Error("A velocity that is not a number was refused on \"" + Name() + "\"");
        return;
    }
    btRigidBody* rigid = Rigid();
    if (!rigid) {
        // Only a body outside the world stores the value. A kinematic body inside it ignores the
        // request without an error.
        pendingVelocity_ = velocity;
    } else if (!kinematic_) {
        // Bullet applies the axis locks to impulses only; a velocity set directly needs them too.
        rigid->setLinearVelocity(ToBullet(velocity) * rigid->getLinearFactor());
        // Setting a velocity doesn't wake a sleeping Bullet body, and a sleeping one would not
        // move.
        rigid->activate(true);
    }
}

Vector3 PhysicsBody::AngularVelocity() const {
    btRigidBody* rigid = Rigid();
    return rigid ? FromBullet(rigid->getAngularVelocity()) : pendingAngularVelocity_;
}

void PhysicsBody::SetAngularVelocity(const Vector3& velocity) {
    if (!Finite(velocity)) {
        Log::Error("An angular velocity that is not a number was refused on \"" + Name() + "\"");
        return;
    }
    btRigidBody* rigid = Rigid();
    if (!rigid) {
        pendingAngularVelocity_ = velocity;
    } else if (!kinematic_) {
        // The product is taken per axis, so a factor of 0 removes the turn about a locked axis:
        // (0,3,0) times (1,0,1) leaves nothing.
        rigid->setAngularVelocity(ToBullet(velocity) * rigid->getAngularFactor());
        rigid->activate(true);
    }
}

void PhysicsBody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("A force that is not a number was refused on \"" + Name() + "\"");
        return;
    }
    btRigidBody* rigid = Rigid();
    if (!rigid || kinematic_) return;
    const btVector3 f = ToBullet(force);
    // Forces build up and act over the coming step, while impulses change the velocity at once.
    // Bullet divides both by the mass, so the two modes that multiply by it cancel that out: a
    // velocity change of 2 on a 5 kg body is an impulse of 10, which adds 2 m/s.
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            rigid->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rigid->applyCentralImpulse(f * mass_);
            break;
    }
    rigid->activate(true);
}

void PhysicsBody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Only the rotation is applied, so the object's scale doesn't alter the strength. AddForce
    // does the finite check.
    AddForce(GetTransform().Rotation() * force, mode);
}

void PhysicsBody::AddExplosionForce(float force, const Vector3& position, float radius,
                                    float upwardsModifier, ForceMode mode) {
    // Checked before any arithmetic, since a NaN radius would fail both tests against zero below
    // and act as an unlimited blast.
    if (!std::isfinite(force) || !Finite(position) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier)) {
        Log::Error("An explosion that is not a number was refused on \"" + Name() + "\"");
        return;
    }
    btRigidBody* rigid = Rigid();
    if (!rigid || kinematic_) return;
    const Vector3 center = FromBullet(rigid->getCenterOfMassPosition());
    const float distance = Vector3::Distance(center, position);
    if (radius > 0 && distance > radius) return;
    // A force of 100 with a radius of 10 gives 60 at distance 4 and nothing at distance 10.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the origin affects the direction only; the falloff above still uses the real
    // distance. For a body at (3,0,0) and a blast at the world origin, a modifier of 3 gives
    // (3,3,0), a push at 45 degrees upwards.
    Vector3 direction = (center - (position - Vector3::Up() * upwardsModifier)).Normalized();
    if (direction == Vector3::Zero())
        direction = Vector3::Up();  // a blast at the very centre pushes up
    AddForce(direction * (force * falloff), mode);
}

bool PhysicsBody::IsSleeping() const {
    btRigidBody* rigid = Rigid();
    // A body that is merely ready for sleep has a different activation state in Bullet and still
    // counts as awake here.
    return rigid && rigid->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
