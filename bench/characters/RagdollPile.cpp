/*
 * Fills two worlds with the same ragdolls, one through the engine's own classes and one on bare
 * Bullet, copied body by body and joint by joint from the first. The copy reads the poses the
 * engine's bodies have at that moment, so it has to be made before they move. From then on both
 * take steps of the same length and toss on the same counts. Bodies are stored in the same order
 * in both, so one index names the same bone.
 */
#include "bench/characters/RagdollPile.h"

#include <algorithm>
#include <unordered_map>

#include "engine/math/MathUtil.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/engine/physics/RagdollFigure.h"

namespace Bench {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

const Vector3 kFloorSize(120, 1, 120);
// Added to each bone's velocity, whatever its mass.
const Vector3 kToss(0, 6, 0);

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

// A frame at `position` turned by `rotation`, seen from the body's pose.
btTransform InBody(const Engine::Transform& body, const Vector3& position,
                   const Quaternion& rotation) {
    // Undoes the body's position, then its rotation; scale is left out. For an unturned body at
    // (0, 2, 0), a pivot at (0, 2.5, 0) becomes (0, 0.5, 0).
    const Quaternion inverse = body.Rotation().Inverse();
    return btTransform(ToBt(inverse * rotation), ToBt(inverse * (position - body.Position())));
}

// The very shape our physics makes of the collider (with its margins), so that both piles
// collide alike; made once, outside anything measured.
std::unique_ptr<btCollisionShape> ShapeOf(const Engine::Collider& collider) {
    return Engine::PhysicsInternal::BuildShape(collider.Dimensions(Vector3::One()));
}

}  // namespace

OurRagdollPile::OurRagdollPile() : world_(&runtime.Service<Engine::PhysicsWorld>()) {
    Engine::Testing::StaticBox(runtime, {0, -0.5f, 0}, kFloorSize, 0, "Floor");
    for (int i = 0; i < kRagdollCount; ++i) {
        // Ten to a row, four units apart: figure 0 stands at x = -18, z = -8 and figure 23 at x =
        // -6, z = 0. The floor's top is at height 0, so the feet start half a unit above it.
        const Vector3 feet(static_cast<float>(i % 10) * 4 - 18, 0.5f,
                           static_cast<float>(i / 10) * 4 - 8);
        Engine::SceneObject* figure = Engine::Testing::RagdollFigure(runtime, feet);
        Engine::Ragdoll* ragdoll =
            Engine::Ragdoll::Build(*figure, Engine::Testing::RagdollFigureDefinition());
        ragdolls.push_back(ragdoll);
        // This order, figure by figure and bone by bone, is the one the raw pile copies and
        // LargestGap compares by.
        for (const Engine::RagdollBone& bone : Engine::Testing::RagdollFigureDefinition().bones)
            bodies.push_back(ragdoll->BoneBody(bone.name));
    }
    // Done once all figures exist; the raw pile repeats this order when it registers its bodies a
    // second time.
    for (Engine::Ragdoll* ragdoll : ragdolls)
        ragdoll->SetSimulated(true);
}

void OurRagdollPile::Step() {
    // Counting comes first, so the first toss falls on step kTossEvery. The push is given before
    // the world steps, so that same step carries it out.
    if (++steps_ % kTossEvery == 0) {
        for (Engine::PhysicsBody* body : bodies)
            body->AddForce(kToss, Engine::ForceMode::VelocityChange);
    }
    world_->Step(kStepTime);
}

RawRagdollPile::RawRagdollPile(const OurRagdollPile& ours) {
    // Bullet then refreshes the bounds of active objects only, which is what lets the sleeping
    // floor below cost nothing here.
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(btVector3(0, -9.81f, 0));
    // The box is given by half its size, (60, 0.5, 60); centred at height -0.5, its top lies at 0.
    shapes_.push_back(
        Engine::PhysicsInternal::BuildShape({Engine::ColliderShape::Box, kFloorSize * 0.5f}));
    floor_ = std::make_unique<btCollisionObject>();
    floor_->setCollisionShape(shapes_.back().get());
    floor_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world_.addCollisionObject(floor_.get());
    // As ours keeps static geometry: asleep, Bullet leaves its bounds alone each step.
    floor_->forceActivationState(ISLAND_SLEEPING);
    // Leads from an engine body to its copy, so that joints can find both ends. All bodies are
    // made before the first joint, whichever bones it links.
    std::unordered_map<const Engine::PhysicsBody*, btRigidBody*> made;
    for (const Engine::PhysicsBody* body : ours.bodies)
        made[body] = AddBone(*body);
    // Ours re-registers each bone as it turns simulated (the filter wants other pairs of a
    // dynamic body); Bullet's order of bodies and pairs, which its solver follows, comes out
    // of that, so the same happens here.
    for (auto& body : bodies_) {
        world_.removeRigidBody(body.get());
        world_.addRigidBody(body.get());
    }
    // A bone without a joint, such as a figure's root, adds nothing here. A joint's connected body
    // must itself be in `ours.bodies`, or the map has no copy to give.
    for (const Engine::PhysicsBody* body : ours.bodies) {
        if (const auto* joint = body->GetComponent<Engine::Joint>())
            AddJoint(*joint, *made[body], *made[joint->ConnectedBody()]);
    }
}

// The world holds plain pointers to objects owned here, so they are taken out before their owners
// free them. Joints go first because they refer to the bodies.
RawRagdollPile::~RawRagdollPile() {
    for (auto& joint : joints_)
        world_.removeConstraint(joint.get());
    for (auto& body : bodies_)
        world_.removeRigidBody(body.get());
    world_.removeCollisionObject(floor_.get());
}

btRigidBody* RawRagdollPile::AddBone(const Engine::PhysicsBody& body) {
    // Our bodies are built at the pose they have now: simulated from the start, as ours are.
    const Engine::Collider& collider = *body.GetComponent<Engine::Collider>();
    shapes_.push_back(ShapeOf(collider));
    btCollisionShape* shape = shapes_.back().get();
    // A Bullet shape sits at its body's origin, so an off-centre collider is wrapped in a compound
    // that shifts it. The compound does not own its child; shapes_ keeps both alive.
    if (collider.Center() != Vector3::Zero()) {
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(collider.Center())),
                                shape);
        shapes_.push_back(std::move(compound));
        shape = shapes_.back().get();
    }
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(body.Mass(), inertia);
    // There is no motion state, so Bullet takes the pose from m_startWorldTransform. The inertia
    // has to be worked out beforehand, as the body is built from it.
    btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, shape, inertia);
    const Engine::Transform& transform = body.GetTransform();
    info.m_startWorldTransform =
        btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
    info.m_linearDamping = body.LinearDamping();
    info.m_angularDamping = body.AngularDamping();
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    // Kept at the same index as the body, for the toss in Step.
    masses_.push_back(body.Mass());
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
}

void RawRagdollPile::AddJoint(const Engine::Joint& joint, btRigidBody& own, btRigidBody& other) {
    const Engine::Transform& self = joint.GetTransform();
    const Engine::Transform& parent = joint.ConnectedBody()->GetTransform();
    // One world-space point and one turn are expressed in both bodies' frames, so the joint starts
    // without any error to correct.
    const Vector3 pivot = self.TransformPoint(joint.Anchor());
    std::unique_ptr<btTypedConstraint> made;
    if (const auto* hinge = dynamic_cast<const Engine::HingeJoint*>(&joint)) {
        // Bullet's hinge turns about the Z axis of its frame, so the frame is turned to lay that
        // axis along the joint's.
        const Quaternion turn =
            self.Rotation() * Quaternion::FromToRotation(Vector3::Forward(), joint.Axis());
        auto bullet = std::make_unique<btHingeConstraint>(own, other, InBody(self, pivot, turn),
                                                          InBody(parent, pivot, turn));
        bullet->setLimit(hinge->MinAngle() * Engine::Math::kDegToRad,
                         hinge->MaxAngle() * Engine::Math::kDegToRad);
        made = std::move(bullet);
    } else if (const auto* cone = dynamic_cast<const Engine::ConeTwistJoint*>(&joint)) {
        // Here the twist is about the frame's X axis, hence Right instead of Forward.
        const Quaternion turn =
            self.Rotation() * Quaternion::FromToRotation(Vector3::Right(), joint.Axis());
        auto bullet = std::make_unique<btConeTwistConstraint>(own, other, InBody(self, pivot, turn),
                                                              InBody(parent, pivot, turn));
        const float swing = cone->SwingLimit() * Engine::Math::kDegToRad;
        // The same angle for both swing directions gives a round cone. Bullet wants radians: 90
        // degrees become about 1.571.
        bullet->setLimit(swing, swing, cone->TwistLimit() * Engine::Math::kDegToRad);
        made = std::move(bullet);
    }
    // The flag turns off collisions between the two linked bodies, whose shapes may overlap at the
    // joint.
    world_.addConstraint(made.get(), true);
    joints_.push_back(std::move(made));
}

void RawRagdollPile::Step() {
    if (++steps_ % kTossEvery == 0) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            // As ours turns a velocity change into an impulse.
            bodies_[i]->applyCentralImpulse(ToBt(kToss) * masses_[i]);
            // A sleeping body would not move despite the impulse, so it is woken. The impulse is
            // mass times velocity: a mass of 2 gets 12 upwards, which gives back a velocity of 6.
            bodies_[i]->activate(true);
        }
    }
    // With zero substeps Bullet takes a single step of exactly the given time, with no leftover
    // time carried over or interpolated.
    world_.stepSimulation(kStepTime, 0, kStepTime);
}

float RawRagdollPile::LargestGap(const OurRagdollPile& ours) const {
    float largest = 0;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // The body's origin is the bone's own position even for an off-centre collider, since the
        // compound holds the offset, so the two can be compared directly.
        const btVector3 raw = bodies_[i]->getWorldTransform().getOrigin();
        const Vector3 gap =
            ours.bodies[i]->GetTransform().Position() - Vector3(raw.x(), raw.y(), raw.z());
        largest = std::max(largest, gap.Magnitude());
    }
    return largest;
}

}  // namespace Bench
