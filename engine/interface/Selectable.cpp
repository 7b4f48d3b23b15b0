/*
 * Answers whether a control is usable, consulting the interface groups only when its own switch
 * and active state allow it.
 */
#include "engine/interface/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/interface/InterfaceGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && GroupStateOf(GetSceneObject()).interactable;
}

}  // namespace Engine
