#pragma once
// The city's damageable things in the gameplay scene: parked cars that take damage, smoke,
// explode and leave wrecks; street props the targeting power knocks over; and civilians who
// wander a pedestrian plaza on its navigation mesh. Apart from the city's centre, so the hero
// starts clear of them. The floating-number display that shows every hit is built here too.
#include "engine/core/Runtime.h"

namespace Content::Gameplay {

void BuildCityDamageables(Engine::Runtime& runtime);

}  // namespace Content::Gameplay
