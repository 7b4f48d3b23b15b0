/*
 * Turns two half-angles, stored in degrees, into a Bullet cone-twist constraint. SetLimits accepts
 * both values or neither and then requests a rebuild, since the angles are only read when
 * MakeConstraint runs.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

namespace Engine {

namespace {

bool ValidHalfAngle(float degrees) {
    return std::isfinite(degrees) && degrees >= 0 && degrees <= 180;
}

}  // namespace

void ConeTwistJoint::SetLimits(float swingDegrees, float twistDegrees) {
    if (!ValidHalfAngle(swingDegrees) || !ValidHalfAngle(twistDegrees)) {
        Log::Error("Cone-twist limits " + std::to_string(swingDegrees) + " and " +
                   std::to_string(twistDegrees) + " refused on \"" + Name() +
                   "\": they are degrees from 0 to 180");
        return;
    }
    swingLimit_ = swingDegrees;
    twistLimit_ = twistDegrees;
    SettingsChanged();
}

std::unique_ptr<btTypedConstraint> ConeTwistJoint::MakeConstraint(
    btRigidBody& own, btRigidBody& other, const btTransform& ownFrame,
    const btTransform& otherFrame) const {
    auto cone = std::make_unique<btConeTwistConstraint>(own, other, ownFrame, otherFrame);
    const float swing = swingLimit_ * Math::kDegToRad;
    // Bullet takes a separate swing for each of two axes; passing the same one makes the cone
    // round. The defaults of 45 and 20 degrees become about 0.785 and 0.349 radians.
    cone->setLimit(swing, swing, twistLimit_ * Math::kDegToRad);
    return cone;
}

}  // namespace Engine
