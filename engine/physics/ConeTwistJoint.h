#pragma once
// A ball joint with limits: the connected body swings within a cone around the joint's axis
// and twists about it within a range (a shoulder, a hip, a neck).
#include "engine/physics/Joint.h"

namespace Engine {

class ConeTwistJoint : public Joint {
  public:
    ConeTwistJoint() = default;
    ConeTwistJoint(const ConeTwistJoint&) = default;

    // Half-angles in degrees, measured from the pose the joint entered the simulation in:
    // how far the axis may swing away in any direction, and how far the body may twist about
    // it either way. Values outside 0..180 are refused with an error.
    float SwingLimit() const { return swingLimit_; }
    float TwistLimit() const { return twistLimit_; }
    void SetLimits(float swingDegrees, float twistDegrees);

  protected:
    Vector3 FrameAxis() const override { return Vector3::Right(); }
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;

  private:
    float swingLimit_ = 45;
    float twistLimit_ = 20;
};

}  // namespace Engine
