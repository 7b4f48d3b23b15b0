/*
 * Builds Bullet's fixed constraint, which holds all three relative translations and rotations, so
 * the bodies rest where ownFrame and otherFrame coincide in the world.
 */
#include "engine/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletDynamicsCommon.h>

namespace Engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                              const btTransform& ownFrame,
                                                              const btTransform& otherFrame) const {
    return std::make_unique<btFixedConstraint>(own, other, ownFrame, otherFrame);
}

}  // namespace Engine
