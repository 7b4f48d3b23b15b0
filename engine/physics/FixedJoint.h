#pragma once
// A fixed joint: the connected body keeps the pose it had relative to the own body when the
// joint entered the simulation, as if welded, until the joint breaks.
#include "engine/physics/Joint.h"

namespace Engine {

class FixedJoint : public Joint {
  public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint&) = default;

  protected:
    Vector3 FrameAxis() const override { return Vector3::Right(); }
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& own, btRigidBody& other,
                                                      const btTransform& ownFrame,
                                                      const btTransform& otherFrame) const override;
};

}  // namespace Engine
