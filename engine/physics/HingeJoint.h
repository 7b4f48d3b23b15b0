#pragma once
// A hinge: the connected body turns about the joint's axis through the anchor and nothing
// else, optionally between two angles (an elbow, a knee, a door).
#include "engine/physics/Joint.h"

namespace Engine {

class HingeJoint : public Joint {
  public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;

    // Angles are degrees of the own body's turn about the axis (right-handed) relative to the
    // connected body, counted from the pose the joint entered the simulation in. Without
    // limits (the default) the hinge turns freely. min > max is refused with an error.
    bool HasLimits() const { return hasLimits_; }
    float MinAngle() const { return minAngle_; }
    float MaxAngle() const { return maxAngle_; }
    void SetLimits(float minDegrees, float maxDegrees);
    void ClearLimits();

    // The current angle in degrees; 0 while the joint is not in the simulation.
    float Angle() const;

  protected:
    Vector3 FrameAxis() const override { return Vector3::Forward(); }
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;

  private:
    bool hasLimits_ = false;
    float minAngle_ = 0;
    float maxAngle_ = 0;
};

}  // namespace Engine
