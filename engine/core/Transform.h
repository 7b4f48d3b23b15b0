#pragma once
// A scene object's pose: local position, rotation and scale relative to its parent, and the
// world pose derived from the parent chain. Scale composes per axis (no shear), which is all
// the content needs.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Copies the local pose (not the owner or the hierarchy).
    void CopyLocalPose(const Transform& other);

    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    // Normalized, unless it already is to float rounding (the animator sets every bone
    // every frame, from rotations that are; a world rotation set under a parent is the
    // product of rotations that are). The world setters store their rotation the same way.
    void SetLocalRotation(const Quaternion& r) {
        const float lengthSquared = Quaternion::Dot(r, r);
        localRotation_ = lengthSquared > 1 - kUnitTolerance && lengthSquared < 1 + kUnitTolerance
                             ? r
                             : r.Normalized();
    }
    // As SetLocalRotation, for a rotation its caller keeps at unit length by construction (an
    // animator's blended poses, set on every bone every frame): stored as it is.
    void SetUnitLocalRotation(const Quaternion& unit) { localRotation_ = unit; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = Quaternion::Euler(degrees);
    }

    Vector3 Position() const;
    Quaternion Rotation() const;
    // The accumulated scale of the parent chain times the local scale.
    Vector3 LossyScale() const;
    // All three in one walk up the parent chain (each alone walks it again for its parents).
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    WorldPose World() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Both at once, from one walk up the chain.
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // As SetPositionAndRotation, and returns the world pose the object now has, exactly as
    // World() would give it, so a caller that wants it need not walk again. Working it out
    // costs a product and a normalisation that callers who only place need not pay.
    WorldPose PlaceAndGetWorld(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Turns so that forward points at the world point and up is as close to worldUp as it can.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    // Moves by a world-space offset, or by one in the object's own axes.
    void Translate(const Vector3& offset, bool inLocalAxes = false);
    // Turns by Euler angles about the object's own axes.
    void Rotate(const Vector3& eulerDegrees);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Rotation().Inverse() * world;
    }

    SceneObject& Owner() const { return *owner_; }

  private:
    // How far from 1 a squared length may be for a rotation to count as normalized.
    static constexpr float kUnitTolerance = 1e-6f;

    // The world pose of this local pose under a parent at `above`.
    WorldPose Placed(const WorldPose& above) const;
    // Sets the local pose that puts the object at the world position and rotation under a
    // parent at `above`.
    void SetLocalPoseUnder(const WorldPose& above, const Vector3& position,
                           const Quaternion& rotation);

    SceneObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace Engine
