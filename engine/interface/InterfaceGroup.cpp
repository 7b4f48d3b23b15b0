/*
 * Combines the opacity and switches of nested groups by starting from a neutral state at the root
 * of the hierarchy and applying each object's enabled groups on the way down.
 */
#include "engine/interface/InterfaceGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace Engine {

void InterfaceGroup::SetOpacity(float opacity) {
    // std::clamp would let NaN through, and it would then spread to every opacity multiplied
    // below.
    if (std::isnan(opacity)) {
        Log::Warning("Interface group \"" + Name() + "\": opacity is not a number; it stays " +
                     std::to_string(opacity_));
        return;
    }
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
}

GroupState GroupState::Below(const SceneObject& object) const {
    GroupState state = *this;
    for (const InterfaceGroup* group : object.GetComponents<InterfaceGroup>()) {
        if (!group->Enabled()) continue;
        // A group at 0.5 inside another at 0.5 gives 0.25.
        state.opacity *= group->Opacity();
        state.interactable = state.interactable && group->Interactable();
        state.catchesTouches = state.catchesTouches && group->CatchesTouches();
    }
    return state;
}

GroupState GroupStateOf(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    // Recurses to the root first, so the cost grows with the object's depth.
    const GroupState above = parent ? GroupStateOf(*parent) : GroupState{};
    return above.Below(object);
}

}  // namespace Engine
