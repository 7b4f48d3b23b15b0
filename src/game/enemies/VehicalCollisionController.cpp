/*
 * Handles two separate cases on contact: the damage goes to the object that hits, not to this
 * vehicle, and a landing clears IsPicked.
 */
#include "src/game/enemies/VehicalCollisionController.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/game/enemies/DamageController.h"

void VehicalCollisionController::OnContactBegin(const Engine::Contact& contact) {
    Engine::SceneObject& other = contact.OtherObject();
    if (other.CompareTag("pickedObject")) {
        Engine::Log::Info(" HITTING Collision ");
        if (auto* damage = other.GetComponent<DamageController>())
            damage->TakeDamage(kPickedHitDamage, &GetSceneObject(), false);
    }
    // Checked whatever the tag, so one contact can do both.
    if (other.Layer() == kLandingLayer && IsPicked) IsPicked = false;
}
