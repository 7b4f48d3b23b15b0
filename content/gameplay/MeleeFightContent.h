#pragma once
// The open city's melee fight: a fight zone north of the spawn point with three combatants
// under their director, and the melee combat of the flying and the sword hero (their attack
// clips, the final-blow camera, the enemy detector).
#include "engine/core/Runtime.h"

namespace Content::Gameplay {

// Builds into the scene that is being built; needs its gameplay controller and heroes.
void BuildMeleeFight(Engine::Runtime& runtime);

}  // namespace Content::Gameplay
