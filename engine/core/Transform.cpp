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

}  // namespace

void Transform::CopyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform(*owner_);
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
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
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* parent = ParentTransform(*owner_);
    localRotation_ =
        parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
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
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 unscaled = Rotation().Inverse() * (world - Position());
    Vector3 scale = LossyScale();
    return {unscaled.x * SafeInverse(scale.x), unscaled.y * SafeInverse(scale.y),
            unscaled.z * SafeInverse(scale.z)};
}

}  // namespace Engine
