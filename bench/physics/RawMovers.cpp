/*
 * Moves capsules through a Bullet world with its collision queries alone, without stepping it. The
 * constructor registers boxes as static objects and walkers as kinematic ones; MoveAll then takes
 * the walkers in turn, and Move gathers nearby objects, pushes the capsule out of overlaps and
 * sweeps it along. Each walker's new bounds go back into the broadphase before the next one moves,
 * so later walkers meet earlier ones at their new places. The list of nearby objects is a shared
 * buffer, so moves must not run at the same time.
 */
#include "bench/physics/RawMovers.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Bench {
namespace {

constexpr btScalar kSkin = 0.01f;
constexpr int kSlides = 4;
constexpr int kRecoveries = 4;

btVector3 ToBullet(const Engine::Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

btTransform At(const btVector3& centre) {
    return btTransform(btQuaternion::getIdentity(), centre);
}

// The city holds boxes and capsules only: every shape is convex.
struct Near : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The query box surrounds the walker itself, which would otherwise be found as an overlap
        // and block its own sweep.
        if (object != self) found->push_back(object);
        return true;
    }
    const btCollisionObject* self = nullptr;
    std::vector<const btCollisionObject*>* found = nullptr;
};

}  // namespace

RawMovers::RawMovers(const CityLayout& layout) : headings(layout.headings) {
    // As the runtime keeps them: static objects asleep with bounds refreshed only when they
    // move, moving ones awake.
    world.setForceUpdateAllAabbs(false);
    auto add = [&](btCollisionShape* shape, const btVector3& at, int flags) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(At(at));
        object->setCollisionFlags(flags);
        const bool fixed = flags == btCollisionObject::CF_STATIC_OBJECT;
        object->forceActivationState(fixed ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        // Bullet's own way to keep pairs of static objects out of the pair cache.
        world.addCollisionObject(
            object.get(),
            fixed ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter,
            fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                  : btBroadphaseProxy::AllFilter);
        objects.push_back(std::move(object));
        // The pointer stays good as the vector grows, because only the owning pointers are moved,
        // not the objects.
        return objects.back().get();
    };
    auto addBox = [&](const Building& b) {
        boxes.push_back(std::make_unique<btBoxShape>(ToBullet(b.size * 0.5f)));
        add(boxes.back().get(), ToBullet(b.center), btCollisionObject::CF_STATIC_OBJECT);
    };
    addBox(layout.ground);
    for (const Building& building : layout.buildings)
        addBox(building);
    for (const Engine::Vector3& centre : layout.walkers)
        walkers.push_back(add(&capsule, ToBullet(centre), btCollisionObject::CF_KINEMATIC_OBJECT));
}

RawMovers::~RawMovers() {
    // The objects are freed before the world is, so they have to leave it first.
    for (auto& object : objects)
        world.removeCollisionObject(object.get());
}

Engine::Vector3 RawMovers::Feet(size_t walker) const {
    const btVector3& c = walkers[walker]->getWorldTransform().getOrigin();
    return {c.x(), c.y() - CityLayout::kWalkerHeight / 2, c.z()};
}

void RawMovers::MoveAll(float frame, float settle) {
    for (size_t i = 0; i < walkers.size(); ++i) {
        Engine::Vector3 v = WalkVelocity(headings[i], Feet(i), 0);
        Move(*walkers[i], ToBullet(v * frame) - btVector3(0, settle, 0));
    }
}

void RawMovers::Move(btCollisionObject& walker, const btVector3& move) {
    btVector3 centre = walker.getWorldTransform().getOrigin();
    near.clear();
    Near query;
    query.self = &walker;
    query.found = &near;
    btVector3 low, high;
    capsule.getAabb(At(centre), low, high);
    // The list is gathered once, from the starting place, so the box must take in the path of the
    // sweeps: a move of 0.1 widens it by 0.14 on every side.
    const btScalar reach = move.length() + 4 * kSkin;
    broadphase.aabbTest(low - btVector3(reach, reach, reach), high + btVector3(reach, reach, reach),
                        query);

    // A push out of one object can press the capsule into another, so the list is gone through
    // again until a pass pushes nothing, four times at most.
    for (int pass = 0; pass < kRecoveries; ++pass) {
        bool pushed = false;
        for (const btCollisionObject* object : near) {
            const auto* shape = static_cast<const btConvexShape*>(object->getCollisionShape());
            btGjkEpaSolver2::sResults gap;
            const btVector3 guess = centre - object->getWorldTransform().getOrigin();
            btScalar distance;
            // Distance measures between the shapes without their margins, so both margins come off
            // to get the real gap. It fails once those inner shapes overlap, and Penetration then
            // gives the depth as a negative distance.
            if (btGjkEpaSolver2::Distance(&capsule, At(centre), shape, object->getWorldTransform(),
                                          guess, gap))
                distance = gap.distance - capsule.getMargin() - shape->getMargin();
            else if (btGjkEpaSolver2::Penetration(&capsule, At(centre), shape,
                                                  object->getWorldTransform(), guess, gap))
                distance = gap.distance;
            else
                continue;
            if (distance >= 0) continue;
            // Ends one skin clear of the surface: a distance of -0.03 gives a push of 0.04.
            centre += gap.normal * (kSkin - distance);
            pushed = true;
        }
        if (!pushed) break;
    }

    btVector3 left = move;
    for (int slide = 0; slide < kSlides && left.length2() > SIMD_EPSILON; ++slide) {
        // One callback serves all the objects, so it ends up holding the nearest hit among them.
        btCollisionWorld::ClosestConvexResultCallback sweep(centre, centre + left);
        for (const btCollisionObject* object : near)
            btCollisionWorld::objectQuerySingle(
                &capsule, At(centre), At(centre + left), const_cast<btCollisionObject*>(object),
                object->getCollisionShape(), object->getWorldTransform(), sweep, 0);
        if (!sweep.hasHit()) {
            centre += left;
            break;
        }
        const btVector3 n = sweep.m_hitNormalWorld;
        // The skin keeps the next sweep from starting in contact with the surface just hit.
        centre += left * sweep.m_closestHitFraction + n * kSkin;
        // With 0.2 left and a hit at fraction 0.25, 0.05 has been travelled and 0.15 remains.
        left *= 1 - sweep.m_closestHitFraction;
        // Takes out only the part heading into the surface, so the rest slides along it; a
        // remainder already leading away is kept whole.
        if (left.dot(n) < 0) left -= n * left.dot(n);
    }
    walker.setWorldTransform(At(centre));
    // Setting the transform does not touch the broadphase, and without this later queries would
    // find the walker at its old bounds.
    world.updateSingleAabb(&walker);
}

}  // namespace Bench
