/*
 * Builds the city's ground, buildings and walkers directly as Bullet objects and advances them one
 * step at a time. The constructor fills the world from the layout, WalkAndStep gives the walkers
 * their velocities and then steps, and the destructor empties the world. Bullet holds plain
 * pointers, while the vectors here own the shapes and bodies. Walkers and headings are matched by
 * index, so the layout needs a heading for each walker.
 */
#include "bench/physics/RawBulletCity.h"

namespace Bench {
namespace {

btVector3 ToBullet(const Engine::Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

}  // namespace

RawBulletCity::RawBulletCity(const CityLayout& layout) : headings(layout.headings) {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    auto addStatic = [&](const Building& b) {
        // Bullet boxes take half extents: a side of 10 becomes 5.
        boxes.push_back(std::make_unique<btBoxShape>(ToBullet(b.size * 0.5f)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(boxes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(b.center)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), 1 << CityLayout::kBuildingLayer, -1);
        statics.push_back(std::move(object));
    };
    addStatic(layout.ground);
    for (const Building& building : layout.buildings)
        addStatic(building);
    btVector3 inertia;
    // Computed once, since the walkers share one shape and one mass.
    capsule.calculateLocalInertia(CityLayout::kWalkerMass, inertia);
    for (const Engine::Vector3& start : layout.walkers) {
        btRigidBody::btRigidBodyConstructionInfo info(CityLayout::kWalkerMass, nullptr, &capsule,
                                                      inertia);
        // With no motion state (the nullptr above), the body takes its starting place from here.
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBullet(start));
        auto body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(btVector3(0, 0, 0));
        world.addRigidBody(body.get(), 1 << CityLayout::kWalkerLayer, -1);
        walkers.push_back(std::move(body));
    }
}

// Members are destroyed in reverse order, walkers and statics before world, so the world must let
// go of them first or its own destructor would reach freed objects.
RawBulletCity::~RawBulletCity() {
    for (auto& body : walkers)
        world.removeRigidBody(body.get());
    for (auto& object : statics)
        world.removeCollisionObject(object.get());
}

void RawBulletCity::WalkAndStep() {
    for (size_t i = 0; i < walkers.size(); ++i) {
        btRigidBody& body = *walkers[i];
        const btVector3& p = body.getWorldTransform().getOrigin();
        Engine::Vector3 v =
            WalkVelocity(headings[i], {p.x(), p.y(), p.z()}, body.getLinearVelocity().y());
        body.setLinearVelocity(ToBullet(v));
        // A velocity alone does not wake a body Bullet put to sleep (one held against a wall,
        // say); a walker that is told to walk must be awake, as PhysicsBody::SetVelocity does.
        body.activate();
    }
    // Zero substeps makes Bullet advance by exactly the time given, with no splitting or
    // interpolation.
    world.stepSimulation(0.02f, 0, 0.02f);
}

}  // namespace Bench
