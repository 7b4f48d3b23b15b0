/*
 * Wraps Bullet's hinge constraint, keeping optional limits in degrees and converting at the border
 * to Bullet's radians. Limit changes are stored first and then trigger a rebuild, while Angle
 * reads the live constraint.
 */
#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

namespace Engine {

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees) || minDegrees > maxDegrees) {
        Log::Error("Hinge limits " + std::to_string(minDegrees) + " to " +
                   std::to_string(maxDegrees) + " refused on \"" + Name() +
                   "\": they must be numbers with the lower first");
        return;
    }
    hasLimits_ = true;
    minAngle_ = minDegrees;
    maxAngle_ = maxDegrees;
    SettingsChanged();
}

void HingeJoint::ClearLimits() {
    hasLimits_ = false;
    SettingsChanged();
}

float HingeJoint::Angle() const {
    // The cast holds because MakeConstraint below creates nothing but a btHingeConstraint for this
    // class.
    auto* hinge = static_cast<btHingeConstraint*>(Constraint());
    return hinge ? hinge->getHingeAngle() * Math::kRadToDeg : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                              const btTransform& ownFrame,
                                                              const btTransform& otherFrame) const {
    auto hinge = std::make_unique<btHingeConstraint>(own, other, ownFrame, otherFrame);
    // A new Bullet hinge is free, so skipping this call leaves it unlimited. Limits of -90 and 0
    // degrees become about -1.571 and 0; equal limits hold the hinge at one angle.
    if (hasLimits_) hinge->setLimit(minAngle_ * Math::kDegToRad, maxAngle_ * Math::kDegToRad);
    return hinge;
}

}  // namespace Engine
