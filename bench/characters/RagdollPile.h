#pragma once
// Fifty ten-bone ragdolls simulating on a floor, tossed up again every two seconds so that
// none comes to rest: once through our physics (Ragdoll, joints, the runtime's bodies) and
// once straight on Bullet with the same shapes, masses, damping, constraints and tosses, body
// for body in the same order, so that both piles take the same steps and can be compared.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"

namespace Bench {

inline constexpr int kRagdollCount = 50;
inline constexpr int kTossEvery = 100;  // steps
inline constexpr float kStepTime = 0.02f;

class OurRagdollPile {
  public:
    OurRagdollPile();
    void Step();

    Engine::Runtime runtime;
    std::vector<Engine::Ragdoll*> ragdolls;
    // Every bone's body, ragdoll by ragdoll.
    std::vector<Engine::PhysicsBody*> bodies;

  private:
    Engine::PhysicsWorld* world_;
    long long steps_ = 0;
};

// Built from a pile of ours, so that both hold the very same bodies and joints.
class RawRagdollPile {
  public:
    explicit RawRagdollPile(const OurRagdollPile& ours);
    ~RawRagdollPile();
    RawRagdollPile(const RawRagdollPile&) = delete;
    RawRagdollPile& operator=(const RawRagdollPile&) = delete;
    void Step();
    // The largest distance between a bone of ours and the same bone here (metres).
    float LargestGap(const OurRagdollPile& ours) const;

  private:
    btRigidBody* AddBone(const Engine::PhysicsBody& body);
    void AddJoint(const Engine::Joint& joint, btRigidBody& own, btRigidBody& other);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::unique_ptr<btCollisionObject> floor_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;  // in the order of ours.bodies
    std::vector<float> masses_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    long long steps_ = 0;
};

}  // namespace Bench
