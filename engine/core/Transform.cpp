#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace Engine {
namespace {

const Transform* ParentTransform(const SceneObject& owner) {
    return owner.Parent() ? &owner.Parent()->transform : nullptr;
}

float SafeInverse(float v) {
    return v == 0 ? 0.0f : 1.0f / v;
}

// The local point of a pose at a world point.
Vector3 LocalPoint(const Transform::WorldPose& pose, const Vector3& world) {
    const Vector3 unscaled = pose.rotation.Inverse() * (world - pose.position);
    return {unscaled.x * SafeInverse(pose.scale.x), unscaled.y * SafeInverse(pose.scale.y),
            unscaled.z * SafeInverse(pose.scale.z)};
}

bool IsWorldOrigin(const Transform::WorldPose& pose) {
    return pose.position == Vector3::Zero() && pose.rotation == Quaternion::Identity() &&
           pose.scale == Vector3::One();
}

// Where a point of the pose's local space lies in the world.
Vector3 PlacedPoint(const Transform::WorldPose& pose, const Vector3& local) {
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

}  // namespace

void Transform::CopyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

Transform::WorldPose Transform::World() const {
    const Transform* parent = ParentTransform(*owner_);
    if (!parent) return {localPosition_, localRotation_, localScale_};
    return Placed(parent->World());
}

Transform::WorldPose Transform::Placed(const WorldPose& above) const {
    // The same arithmetic as Position, Rotation and LossyScale, so the answers agree exactly.
    return {PlacedPoint(above, localPosition_), (above.rotation * localRotation_).Normalized(),
            Vector3::Scale(above.scale, localScale_)};
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform(*owner_);
    return parent ? PlacedPoint(parent->World(), localPosition_) : localPosition_;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform(*owner_);
    return parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform(*owner_);
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* parent = ParentTransform(*owner_);
    localPosition_ = parent ? LocalPoint(parent->World(), world) : world;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* parent = ParentTransform(*owner_);
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

void Transform::SetLocalPoseUnder(const WorldPose& above, const Vector3& position,
                                  const Quaternion& rotation) {
    // Under a parent at the world's own pose (a container at the origin, as pools and scene
    // roots are) the local pose is the world one: the general sum would give exactly these
    // values, after a rotation of the point, three divisions and a product.
    if (IsWorldOrigin(above)) {
        localPosition_ = position;
        SetLocalRotation(rotation);
        return;
    }
    // As SetPosition and SetRotation do, from one walk up the chain.
    localPosition_ = LocalPoint(above, position);
    SetLocalRotation(above.rotation.Inverse() * rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    const Transform* parent = ParentTransform(*owner_);
    if (!parent) {
        localPosition_ = position;
        SetLocalRotation(rotation);
        return;
    }
    SetLocalPoseUnder(parent->World(), position, rotation);
}

Transform::WorldPose Transform::PlaceAndGetWorld(const Vector3& position,
                                                 const Quaternion& rotation) {
    const Transform* parent = ParentTransform(*owner_);
    if (!parent) {
        SetPositionAndRotation(position, rotation);
        return {localPosition_, localRotation_, localScale_};
    }
    const WorldPose above = parent->World();
    SetLocalPoseUnder(above, position, rotation);
    return Placed(above);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = worldPoint - Position();
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(const Vector3& offset, bool inLocalAxes) {
    SetPosition(Position() + (inLocalAxes ? Rotation() * offset : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).Normalized();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return PlacedPoint(World(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return LocalPoint(World(), world);
}

}  // namespace Engine
