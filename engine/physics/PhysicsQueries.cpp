// The queries of PhysicsWorld: ray casts, sphere sweeps, sphere overlaps and lines of sight.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/SphereOverlap.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
using namespace PhysicsInternal;

namespace {

// Fails on NaN or an infinity in any component. The public queries check their vectors with it
// before a value reaches Bullet.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Queries take a layer mask and ignore the collision matrix, which is for pairs of objects.
// Triggers are told by Bullet's own flag, on the cache line the shape is read from anyway (a
// body without solid colliders carries it too; it has no collider to report).
bool Eligible(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    // The broadphase group carries the object's layer bits: with a group of 8 (layer 3) an object
    // passes a mask of 9 (8 & 9 = 8) but not one of 7. The cast to unsigned keeps layer 31
    // working, since its bit is the sign bit of Bullet's int. A mask of 0 matches nothing.
    if (!(static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers == QueryTriggers::Include || object->hasContactResponse();
}

// When a child of a compound is hit, Bullet passes the child's index in the triangle index.
// Without shape info the answer is -1, the same value SphereCollector gives KeyOf for a shape that
// is not a compound.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    return shapeInfo ? shapeInfo->m_triangleIndex : -1;
}

// Bullet hands hit normals in world space or in the hit object's space, as it says.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal,
                      bool normalInWorldSpace) {
    return normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Bullet calls addSingleResult only for hits nearer than m_closestHitFraction, which starts at 1.
// Each call may therefore overwrite the one before, and what remains after the test is the nearest
// hit. hasHit() looks at m_collisionObject, so that field must be set along with the fraction.
struct NearestRay : btCollisionWorld::RayResultCallback {
    NearestRay(LayerMask mask_, QueryTriggers triggers_) : mask(mask_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Eligible(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        child = ChildIndex(result.m_localShapeInfo);
        normal = WorldNormal(m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return result.m_hitFraction;
    }
    LayerMask mask;
    QueryTriggers triggers;
    int child = -1;
    btVector3 normal;
};

// Stops at the first blocker: a line of sight needs no nearest hit.
struct AnyRay : NearestRay {
    using NearestRay::NearestRay;
    // Nothing can be nearer than fraction 0, so no later hit is taken and Bullet can end its walk.
    // The child and the normal are left unset here: after an AnyRay test only hasHit() has
    // meaning.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
        m_collisionObject = result.m_collisionObject;
        m_closestHitFraction = 0;
        return 0;
    }
};

// The sweep's counterpart of NearestRay. Bullet's hasHit() for sweeps tests whether the fraction
// fell below 1, not the object, so the fraction must be stored with each hit, and object, point
// and normal may be read only once hasHit() is true.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    NearestSweep(LayerMask mask_, QueryTriggers triggers_) : mask(mask_), triggers(triggers_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Eligible(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        object = result.m_hitCollisionObject;
        child = ChildIndex(result.m_localShapeInfo);
        point = result.m_hitPointLocal;  // Bullet reports the point in world space already
        normal = WorldNormal(object, result.m_hitNormalLocal, normalInWorldSpace);
        return result.m_hitFraction;
    }
    LayerMask mask;
    QueryTriggers triggers;
    const btCollisionObject* object = nullptr;
    int child = -1;
    btVector3 point, normal;
};

// Bullet hands over the objects whose bounding boxes meet the sphere's box; the exact test against
// the shape happens here. Results come in the order of that walk, not by distance.
struct SphereCollector : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Add does not check for room, so this test and the one in the child loop must come before
        // it. Once the span is full, the remaining objects drop out here at little cost.
        if (count == results.size() || !Eligible(proxy, mask, triggers)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape& shape = *object->getCollisionShape();
        if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
            if (SphereTouches(center, radius, shape, object->getWorldTransform()))
                Add(world->KeyOf(*object, -1));
            return true;
        }
        // A body of several colliders: each one counts on its own.
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes() && count < results.size(); ++i) {
            // A child's transform is relative to the body, so the body's world transform goes on
            // the left.
            btTransform pose = object->getWorldTransform() * compound.getChildTransform(i);
            if (SphereTouches(center, radius, *compound.getChildShape(i), pose))
                Add(world->KeyOf(*object, i));
        }
        return true;
    }
    // A key that resolves to no collider takes no place in the results, which keeps the first
    // `count` entries non-null.
    void Add(ColliderKey key) {
        if (Collider* collider = world->Resolve(key)) results[count++] = collider;
    }
    const WorldState* world = nullptr;
    btVector3 center;
    btScalar radius = 0;
    LayerMask mask = kAllLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    std::span<Collider*> results;
    size_t count = 0;
};

}  // namespace

// Bad numbers are logged as errors and a missing direction as a warning, while a maximum distance
// of zero or less quietly finds nothing.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) const {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
        Log::Error("A ray cast with a coordinate that is not a number was ignored");
        return std::nullopt;
    }
    const float length = direction.Magnitude();
    if (length < 1e-6f) {
        Log::Warning("A ray cast without a direction was ignored");
        return std::nullopt;
    }
    if (!(maxDistance > 0)) return std::nullopt;
    // Infinity passes the NaN check above and is cut to kUnlimitedDistance here.
    const float distance = std::min(maxDistance, kUnlimitedDistance);
    const btVector3 from = ToBullet(origin);
    // Dividing by the length spares normalizing the direction first. With direction (0, 0, 5) and
    // distance 10 the factor is 2 and the ray ends 10 units along z.
    const btVector3 to = ToBullet(origin + direction * (distance / length));
    NearestRay ray(mask, triggers);
    state_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    // A compound is one object to Bullet, so the child index is needed to name the collider that
    // was hit.
    Collider* collider = state_->Resolve(state_->KeyOf(*ray.m_collisionObject, ray.child));
    if (!collider) return std::nullopt;
    // The ray is exactly `distance` long, so the hit fraction scales straight to units: 0.25 of a
    // 10 unit ray is a hit at 2.5.
    return RaycastHit{FromBullet(from.lerp(to, ray.m_closestHitFraction)),
                      FromBullet(ray.normal.normalized()), ray.m_closestHitFraction * distance,
                      collider};
}

// Checks and scales its input as Raycast does, and also refuses a radius of zero or less. The
// returned distance is how far the sphere's centre travels, not how far away the touched point is:
// a sphere of radius 0.5 sent straight at a wall 10 units off reports about 9.5, with the point on
// the wall.
std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius,
                                                   const Vector3& direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers) const {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) ||
        std::isnan(maxDistance)) {
        Log::Error("A sphere cast with a value that is not a number was ignored");
        return std::nullopt;
    }
    const float length = direction.Magnitude();
    if (length < 1e-6f || radius <= 0) {
        Log::Warning("A sphere cast without a direction or a radius was ignored");
        return std::nullopt;
    }
    if (!(maxDistance > 0)) return std::nullopt;
    const float distance = std::min(maxDistance, kUnlimitedDistance);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * (distance / length)));
    NearestSweep sweep(mask, triggers);
    state_->world.convexSweepTest(&sphere, from, to, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    Collider* collider = state_->Resolve(state_->KeyOf(*sweep.object, sweep.child));
    if (!collider) return std::nullopt;
    return RaycastHit{FromBullet(sweep.point), FromBullet(sweep.normal.normalized()),
                      sweep.m_closestHitFraction * distance, collider};
}

// Unlike SphereCast it accepts a radius of 0, which asks what lies at a point. Entries of
// `results` past the returned count are left as they were.
size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                   std::span<Collider*> results, LayerMask mask,
                                   QueryTriggers triggers) const {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Error(
            "A sphere overlap with a negative radius or a value that is not a number "
            "was ignored");
        return 0;
    }
    if (results.empty()) return 0;
    SphereCollector collector;
    collector.world = state_.get();
    collector.center = ToBullet(center);
    collector.radius = radius;
    collector.mask = mask;
    collector.triggers = triggers;
    collector.results = results;
    // Half the size of the box around the sphere. The box is only a first sieve: its corners lie
    // about 1.73 radii from the centre, so an object inside it may still miss the sphere.
    const btVector3 reach(radius, radius, radius);
    state_->broadphase.aabbTest(collector.center - reach, collector.center + reach, collector);
    return collector.count;
}

// Coordinates that are not finite count as a blocked view. The shortest segment tested is 1e-6
// long, the limit below being its square, and the length is not cut to kUnlimitedDistance.
bool PhysicsWorld::LineOfSight(const Vector3& from, const Vector3& to, LayerMask occluders) const {
    if (!Finite(from) || !Finite(to)) {
        Log::Error("A line of sight with a coordinate that is not a number was ignored");
        return false;
    }
    // A segment of no length crosses nothing (and Bullet cannot aim a ray of no length).
    if ((to - from).SqrMagnitude() < 1e-12f) return true;
    AnyRay ray(occluders, QueryTriggers::Ignore);
    state_->world.rayTest(ToBullet(from), ToBullet(to), ray);
    return !ray.hasHit();
}

}  // namespace Engine
