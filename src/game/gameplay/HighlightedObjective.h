#pragma once
// On a tutorial objective object (tagged "HighlightedObject"): what reaching it sets going.
// Objective 0 wakes its enemies, objective 1 shows its own objects with a kill total of 3; the
// others only count as reached.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class HighlightedObjective : public Engine::Component {
  public:
    // Which tutorial objective this object is.
    int32_t objectiveIndex = 0;
    // The enemies of objective 0.
    std::vector<Engine::Ref<Engine::SceneObject>> Enemies;
    // Shown for objective 1.
    Engine::Ref<Engine::SceneObject> Objective1Objects;

    // Sets the gameplay controller's kill total for this objective and shows what is to be
    // fought; nothing without a gameplay controller.
    void Objective0();
};
