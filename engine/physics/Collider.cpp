/*
 * Keeps a collider component and the physics world's state in step. Enabling adds the collider and
 * disabling removes it, while destruction releases it if its handle is still valid. Setters check
 * and store a value, then pass through ShapeChanged, which does nothing for a collider without a
 * valid handle. WorldGeometry computes the placement from the transform on each call, so no pose
 * is cached here.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {

Collider::~Collider() {
    if (!handle_.Valid()) return;
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().ReleaseCollider(*this);
}

void Collider::OnEnable() {
    GetRuntime().Service<PhysicsWorld>().State().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().RemoveCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("A collider centre that is not a number was refused on \"" + Name() + "\"");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    ShapeChanged();
}

PhysicsBody* Collider::AttachedBody() const {
    return GetSceneObject().GetComponentInParent<PhysicsBody>();
}

ColliderGeometry Collider::WorldGeometry() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = PhysicsInternal::AbsoluteScale(transform.LossyScale());
    ColliderGeometry geometry;
    geometry.dimensions = Dimensions(scale);
    // Scaled before it is rotated, because the scale acts along the object's own axes. A centre of
    // (0,1,0) at scale (2,3,2) gives (0,3,0), which a quarter turn about Z then carries to
    // (-3,0,0).
    const Vector3 offset = Vector3::Scale(center_, scale);
    if (StaysUpright()) {
        // The offset stays along the world axes here and the geometry keeps its default rotation,
        // so tilting the object doesn't swing the shape around.
        geometry.center = transform.Position() + offset;
    } else {
        geometry.rotation = transform.Rotation();
        geometry.center = transform.Position() + geometry.rotation * offset;
    }
    return geometry;
}

void Collider::ShapeChanged() {
    if (!handle_.Valid()) return;
    if (PhysicsWorld* world = GetRuntime().FindService<PhysicsWorld>())
        world->State().ColliderChanged(*this);
}

bool Collider::CheckSize(float value, const char* what, bool attached) const {
    if (std::isfinite(value) && value >= 0) return true;
    std::string where = attached ? " on \"" + Name() + "\"" : std::string();
    Log::Error(std::string("Refused ") + what + " " + std::to_string(value) + where +
               ": a size must be a number of zero or more");
    return false;
}

}  // namespace Engine
