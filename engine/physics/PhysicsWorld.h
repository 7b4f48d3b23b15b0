#pragma once
// The physics subsystem: a Bullet world holding every enabled collider, body and character
// mover of the runtime, stepped once per fixed step, with the queries gameplay asks of it.
//
// Each fixed step (after the components' PhysicsStep calls) it picks up what code changed
// (poses, scales, layers), builds the joints whose bodies are in the world, simulates, writes
// dynamic bodies back to their objects (a body above another first, so a child is placed
// relative to its parent's new pose) and then delivers contact and trigger events, then the
// breaks of joints. Events go to every active and enabled component of both
// objects, once per pair and event, after the step and never from inside Bullet: ends before
// begins, each in the order of the pair's colliders' registration. Objects destroyed or
// deactivated by a handler are skipped from then on. When a collider leaves the world
// (switched off, its object deactivated) its pairs end at the next step; a collider destroyed
// meanwhile is simply forgotten, since there is nothing left to name in the event.
//
// Contacts are reported when a dynamic body takes part; triggers whenever a trigger overlaps a
// collider that a body or mover carries (two static colliders never meet).
//
// Queries see collider poses, scales and layers as of the last step, plus colliders enabled
// since at the pose they had when enabled.
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsTypes.h"

class btRigidBody;

namespace Engine {

class Collider;
class CharacterMover;
struct WorldState;

class PhysicsWorld : public RuntimeService {
  public:
    static constexpr EngineService kEngineService = EngineService::Physics;

    // Rays asked for "no limit" are cut here, since Bullet needs a finite end point.
    static constexpr float kUnlimitedDistance = 100000.0f;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // The collision matrix: whether colliders on the two layers meet (symmetric; all pairs do
    // by default). Queries ignore it and take a layer mask instead.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // The layers that meet `layer`.
    LayerMask CollisionMask(int layer) const;

    // The nearest collider on `mask` along the ray. `direction` need not be unit length.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = kUnlimitedDistance,
                                      LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore) const;
    // The first collider a sphere of `radius` touches when swept along the ray.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius,
                                         const Vector3& direction,
                                         float maxDistance = kUnlimitedDistance,
                                         LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Writes the colliders on `mask` that overlap the sphere into `results` and returns how
    // many: never more than results.size(); past that, further colliders are dropped.
    size_t OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                         LayerMask mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    // True when no solid collider on `occluders` crosses the segment from `from` to `to`.
    bool LineOfSight(const Vector3& from, const Vector3& to, LayerMask occluders) const;

    // Enabled solid colliders that no body or mover carries: the city's static geometry.
    void ForEachStaticCollider(const std::function<void(const Collider&)>& visit) const;
    // Enabled character movers, in the order they were enabled: the characters walking about,
    // for whatever has to keep clear of them (the traffic). Costs one call per mover.
    void ForEachCharacterMover(const std::function<void(const CharacterMover&)>& visit) const;

    // One step of `dt` seconds: sync, simulate, write back, deliver events. The runtime runs it
    // in every fixed step; benchmarks and tools may call it directly.
    void Step(float dt);

  private:
    friend class Collider;
    friend class PhysicsBody;
    friend class CharacterMover;
    friend class Joint;

    WorldState& State() const { return *state_; }

    Runtime& runtime_;
    std::unique_ptr<WorldState> state_;
};

// Every runtime of a program that can name it makes it when it starts.
inline const bool kPhysicsWorldRegistered = RegisterEngineService<PhysicsWorld>();

}  // namespace Engine
