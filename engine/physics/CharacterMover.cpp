/*
 * An upright capsule that moves when asked. Move checks the request, lets the physics world's
 * state carry it out, and derives the velocity from the displacement that comes back.
 */
#include "engine/physics/CharacterMover.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {

CharacterMover::CharacterMover() : Collider(ColliderShape::Capsule) {}

CharacterMover::~CharacterMover() = default;

void CharacterMover::SetRadius(float radius) {
    if (!CheckSize(radius, "mover radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void CharacterMover::SetHeight(float height) {
    if (!CheckSize(height, "mover height")) return;
    height_ = height;
    ShapeChanged();
}

ColliderDimensions CharacterMover::Dimensions(const Vector3& scale) const {
    // Axis 1 keeps the capsule along Y.
    return CapsuleDimensions(radius_, height_, 1, scale);
}

void CharacterMover::Move(const Vector3& displacement) {
    // Refused before it can reach the physics state; the velocity of the previous move is kept.
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) ||
        !std::isfinite(displacement.z)) {
        Log::Error("A move that is not a number was ignored on \"" + Name() + "\"");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("The character mover of \"" + Name() +
                     "\" is switched off or inactive; it did not move");
        // Otherwise the velocity of an earlier move would linger.
        velocity_ = Vector3::Zero();
        return;
    }
    Runtime& runtime = GetRuntime();
    const float dt = runtime.GetTime().deltaTime;
    Vector3 moved = runtime.Service<PhysicsWorld>().State().MoveCharacter(*this, displacement);
    // Uses the displacement returned, not the one requested: 0.1 in 0.02 seconds gives 5. A frame
    // of zero length gives zero instead of a division by zero.
    velocity_ = dt > 0 ? moved / dt : Vector3::Zero();
}

}  // namespace Engine
