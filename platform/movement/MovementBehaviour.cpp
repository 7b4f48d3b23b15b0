/*
 * Links a behaviour to the nearest movement controller at or above its object; RegisterBehaviour
 * fills in the back reference, so Controller() is usable once Register returns true.
 */
#include "platform/movement/MovementBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "platform/movement/MovementController.h"

namespace Platform::Movement {

bool MovementBehaviour::Register() {
    MovementController* controller = GetSceneObject().GetComponentInParent<MovementController>();
    if (!controller) {
        Engine::Log::Warning("\"" + Name() + "\" has a movement behaviour but no movement " +
                             "controller to register with");
        return false;
    }
    controller->RegisterBehaviour(*this);
    return true;
}

}  // namespace Platform::Movement
