/*
 * Follows a hit's or a contact's collider to its object or body; the collider pointer must not be
 * null.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Engine {

SceneObject& RaycastHit::Object() const {
    return collider->GetSceneObject();
}

PhysicsBody* RaycastHit::Body() const {
    return collider->AttachedBody();
}

SceneObject& Contact::OtherObject() const {
    return collider->GetSceneObject();
}

}  // namespace Engine
